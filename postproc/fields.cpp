/*
 * Reads and writes the fixed-column number fields declared in fields.h. parseIntField and
 * parseRealField each scan a field once, skipping blanks. parseRealField handles the usual case,
 * at most 15 significant digits and a decimal exponent within ±22, with one exact multiply or
 * divide. Anything longer or larger goes to parseRealFieldExact, which rescans the whole field and
 * lets std::from_chars do the rounding. formatRealField writes the 20-character plot field, taking
 * 13 digits from thirteenDigits' exact 128-bit arithmetic when the magnitude is in range and from
 * std::to_chars otherwise.
 */
#include "fields.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vestrin {

// Accumulates in 64 bits so the bound test can see one past INT32_MAX, which only a negative field
// may keep: "-2147483648" passes the digit check as 2147483648 and is negated to INT32_MIN, while
// "2147483648" fails the range test after negation. `value` is written only on success.
bool parseIntField(std::string_view field, std::int32_t& value)
{
    bool neg = false, seenSign = false, seenDigit = false;
    std::int64_t v = 0;
    for (char ch : field) {
        // Blanks anywhere are skipped, even between digits, so " 1 2" reads 12. An all-blank field
        // leaves v at 0 and succeeds.
        if (ch == ' ')
            continue;
        if (ch == '+' || ch == '-') {
            // A sign is accepted once, and only before the first digit, so "1-" and "--1" fail.
            if (seenSign || seenDigit)
                return false;
            seenSign = true;
            neg = ch == '-';
        } else if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            v = v * 10 + (ch - '0');
            // Stopping as soon as v passes 2^31 keeps v * 10 far from int64 overflow, however many
            // digits follow.
            if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
                return false;
        } else {
            return false;
        }
    }
    // A lone sign is not a number, though all blanks are.
    if (seenSign && !seenDigit)
        return false;
    if (neg)
        v = -v;
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

using detail::kPow10;

namespace {

// Any form, exactly rounded through the library conversion.
bool parseRealFieldExact(std::string_view field, int impliedDecimals, double& value)
{
    // Gather the significant digits without blanks and leading zeros.
    char digits[64];
    int nDigits = 0;        // significant digits kept in `digits`
    int droppedDigits = 0;  // digits beyond the buffer (integer part only matters)
    bool neg = false, seenDigit = false, seenPoint = false;
    int fracDigits = 0;     // digits after the point, leading zeros included
    std::size_t i = 0;
    const std::size_t n = field.size();
    auto skipBlanks = [&] {
        while (i < n && field[i] == ' ')
            ++i;
    };
    skipBlanks();
    if (i == n) {
        value = 0.0;
        return true;
    }
    if (field[i] == '+' || field[i] == '-') {
        neg = field[i] == '-';
        ++i;
    }
    // Unlike parseRealField, skipBlanks runs at every step. The loop ends at the first character
    // that is neither a digit, a point nor a blank, and that character must begin an exponent.
    for (;; ++i) {
        skipBlanks();
        if (i == n)
            break;
        const char ch = field[i];
        if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            if (seenPoint)
                ++fracDigits;
            // Leading zeros are not stored but still count as fraction digits after a point:
            // "0.005" keeps "5" with fracDigits 3, giving 5e-3.
            if (nDigits == 0 && ch == '0')
                continue;
            // Past 64 significant digits the rest are only counted. droppedDigits raises exp10 so
            // integer-part digits keep their weight. A dropped digit after the point adds to both
            // fracDigits and droppedDigits, which cancel, so those digits are truncated.
            if (nDigits < int(sizeof digits))
                digits[nDigits++] = ch;
            else
                ++droppedDigits;
        } else if (ch == '.') {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return false;
    // Exponent.
    long exponent = 0;
    if (i < n) {
        char ch = field[i];
        bool expNeg = false, expDigit = false;
        // An exponent is a letter with an optional sign, or a bare sign, as in "1.5-3" for 1.5e-3.
        if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
            ++i;
            skipBlanks();
            if (i < n && (field[i] == '+' || field[i] == '-')) {
                expNeg = field[i] == '-';
                ++i;
            }
        } else if (ch == '+' || ch == '-') {
            expNeg = ch == '-';
            ++i;
        } else {
            return false;
        }
        for (;; ++i) {
            skipBlanks();
            if (i == n)
                break;
            ch = field[i];
            if (ch < '0' || ch > '9')
                return false;
            expDigit = true;
            // The exponent stops growing at 100000, far beyond any double's range, so a long run
            // of exponent digits cannot overflow the long.
            if (exponent < 100000)
                exponent = exponent * 10 + (ch - '0');
        }
        if (!expDigit)
            return false;
        if (expNeg)
            exponent = -exponent;
    }
    // Without a point, the last impliedDecimals digits are the fraction: "12345" with 2 implied
    // decimals reads 123.45.
    if (!seenPoint)
        fracDigits = impliedDecimals;
    // Only zeros were seen. The sign is kept, so "-0" reads -0.0.
    if (nDigits == 0) {
        value = neg ? -0.0 : 0.0;
        return true;
    }
    // value = digits x 10^exp10
    const long exp10 = exponent - fracDigits + droppedDigits;
    // With at most 15 digits, m is below 10^15 < 2^53, so double(m) is exact, and 10^0 through
    // 10^22 are exact doubles.
    if (nDigits <= 15) {
        std::uint64_t m = 0;
        for (int k = 0; k < nDigits; ++k)
            m = m * 10 + std::uint64_t(digits[k] - '0');
        // Both operands exact: one rounding, as the exact decimal would give.
        if (exp10 >= 0 && exp10 <= 22) {
            const double v = double(m) * kPow10[exp10];
            value = neg ? -v : v;
            return true;
        } else if (exp10 < 0 && exp10 >= -22) {
            const double v = double(m) / kPow10[-exp10];
            value = neg ? -v : v;
            return true;
        }
    }
    // Builds "<digits>e<exp10>" and lets std::from_chars round the exact decimal. buf needs at
    // most 64 digits, the 'e' and a long, which fits in 96.
    char buf[96];
    std::memcpy(buf, digits, std::size_t(nDigits));
    char* p = buf + nDigits;
    *p++ = 'e';
    auto r = std::to_chars(p, buf + sizeof buf, exp10);
    double v = 0.0;
    auto res = std::from_chars(buf, r.ptr, v, std::chars_format::scientific);
    // The leading digit sits at 10^(exp10 + nDigits - 1). With exp10 + nDigits > 0 the value is at
    // least 1, so a range error is overflow and gives infinity; otherwise it is underflow and
    // gives 0.
    if (res.ec == std::errc::result_out_of_range)
        v = (exp10 + nDigits > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (res.ec != std::errc())
        return false;
    value = neg ? -v : v;
    return true;
}

using u128 = unsigned __int128;

// thirteenDigits scales values into [kTen12, kTen13), the range of 13-digit integers.
constexpr std::uint64_t kTen12 = 1000000000000, kTen13 = 10000000000000;
// 10^0 through 10^22 as 128-bit integers, all exact; 10^22 is below 2^74.
constexpr auto kPow10Wide = [] {
    std::array<u128, 23> t{};
    u128 v = 1;
    for (u128& x : t) {
        x = v;
        v *= 10;
    }
    return t;
}();
// 10^(i - 11); those below 1 are not exact, which the digit count check corrects.
constexpr double kPow10Near[25] = {1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3,
                                   1e-2,  1e-1,  1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                   1e7,   1e8,   1e9,  1e10, 1e11, 1e12, 1e13};
// The two ASCII digits of each of 0 to 99, so the formatter places two digits per copy.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[std::size_t(2 * i)] = char('0' + i / 10);
        t[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return t;
}();

// The 13 significant digits of a in [1e-10, 1e13), rounded half to even from
// its exact binary value, and the decimal exponent of the first digit. The
// value times 10^q is computed as an exact 128-bit fraction. False outside that
// range, where the library conversion takes over.
bool thirteenDigits(double a, std::uint64_t& digits, int& exponent)
{
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = int(bits >> 52);
    // Zero and subnormals, with a biased exponent of 0, are left to the library. The caller passes
    // |value|, so the sign bit is clear and bits >> 52 is the biased exponent alone.
    if (biased == 0)
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // 1075 is the IEEE 754 bias 1023 plus the 52 fraction bits.
    const int e2 = biased - 1075;  // a = mantissa x 2^e2
    int x = ((e2 + 52) * 78913) >> 18;  // floor((e2 + 52) log10 2): floor(log10 a) is x or x + 1
    if (x < -11 || x > 12)
        return false;
    // kPow10Near[x + 12] is 10^(x + 1), so x becomes the estimated exponent of the first digit.
    // Index x + 12 stays within 1 to 24.
    x += a >= kPow10Near[x + 12];
    for (int tries = 0; tries < 2; ++tries) {
        // q = 12 - x places the first digit at 10^12, so a × 10^q lies in [10^12, 10^13) when x is
        // right. For example, a = 1.5 gives x = 0, q = 12, whole = 1500000000000.
        const int q = 12 - x;
        // The right shift below needs a positive count, so only a < 2^52 is handled here.
        if (q < 0 || q > 22 || e2 >= 0)
            return false;
        const int shift = -e2;  // at most 89 for a above 1e-11
        const u128 scaled = u128(mantissa) * kPow10Wide[std::size_t(q)];  // below 2^127
        const u128 whole = scaled >> shift;
        // When the exponent estimate is off by one, the integer part has 14 or 12 digits. x is
        // then adjusted and the scaling redone, with two tries in all.
        if (whole >= kTen13) {
            ++x;
            continue;
        }
        if (whole < kTen12) {
            --x;
            continue;
        }
        // rest / 2^shift is the exact dropped fraction. d rounds up when it is above one half, and
        // on exactly one half only when d is odd.
        const u128 rest = scaled - (whole << shift);
        const u128 half = u128(1) << (shift - 1);
        std::uint64_t d = std::uint64_t(whole);
        d += (rest > half) | ((rest == half) & (d & 1));
        // Rounding 9999999999999 up gives 10^13, which is written as 1000000000000 with the
        // exponent one higher.
        if (d == kTen13) {
            d = kTen12;
            ++x;
        }
        digits = d;
        exponent = x;
        return true;
    }
    return false;
}

// Writes four characters: "E", a sign and two digits below 100; otherwise the sign and three
// digits with no letter. For example, -5 gives "E-05" and 308 gives "+308".
void putExponent(char* out, int e)
{
    const int ae = e < 0 ? -e : e;
    const char sign = e < 0 ? '-' : '+';
    if (ae < 100) {
        out[0] = 'E';
        out[1] = sign;
        out[2] = char('0' + ae / 10);
        out[3] = char('0' + ae % 10);
    } else {
        out[0] = sign;
        out[1] = char('0' + ae / 100);
        out[2] = char('0' + ae / 10 % 10);
        out[3] = char('0' + ae % 10);
    }
}

}  // namespace

void formatRealField(double value, char* out)
{
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
        const std::size_t len = std::strlen(text);
        std::memset(out, ' ', kRealFieldWidth - len);
        std::memcpy(out + kRealFieldWidth - len, text, len);
        return;
    }
    // Zero of either sign is written as the same positive zero field.
    if (value == 0.0) {
        std::memcpy(out, " 0.0000000000000E+00", kRealFieldWidth);
        return;
    }
    out[0] = value < 0 ? '-' : ' ';
    out[1] = '0';
    out[2] = '.';
    std::uint64_t d = 0;
    int x = 0;
    if (thirteenDigits(std::fabs(value), d, x)) {
        // The 13 digits are split into 5 high and 8 low so each half fits 32-bit arithmetic. lo
        // fills positions 8 to 15 two at a time, right to left. hi's last four digits go to
        // positions 4 to 7 and its leading digit to position 3.
        auto lo = std::uint32_t(d % 100000000), hi = std::uint32_t(d / 100000000);
        for (int i = 14; i >= 8; i -= 2, lo /= 100)
            std::memcpy(out + i, kDigitPairs.data() + 2 * (lo % 100), 2);
        for (int i = 6; i >= 4; i -= 2, hi /= 100)
            std::memcpy(out + i, kDigitPairs.data() + 2 * (hi % 100), 2);
        out[3] = char('0' + hi);
        putExponent(out + 16, x + 1);
        return;
    }
    // d.dddddddddddde+XX: the 13 digits rounded from the exact value.
    char buf[40];
    // Precision 12 gives 13 significant digits, d.dddddddddddd. Copying them after "0." without
    // the library's point divides by ten, hence exponent x + 1.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 12);
    // A negative value's '-' is skipped, since out[0] already holds the sign.
    const char* p = buf[0] == '-' ? buf + 1 : buf;
    out[3] = p[0];
    std::memcpy(out + 4, p + 2, 12);
    // p[14] is 'e', p[15] the sign, then two or three digits.
    x = 0;
    for (const char* q = p + 16; q < r.ptr; ++q)
        x = x * 10 + (*q - '0');
    if (p[15] == '-')
        x = -x;
    putExponent(out + 16, x + 1);
}

bool parseRealField(std::string_view field, int impliedDecimals, double& value)
{
    // One pass for the common case: at most 15 significant digits and a
    // small exponent, where one exact multiply or divide rounds correctly.
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p < end && *p == ' ')
        ++p;
    if (p == end) {
        value = 0.0;
        return true;
    }
    bool neg = false;
    if (*p == '+' || *p == '-') {
        neg = *p == '-';
        ++p;
    }
    std::uint64_t m = 0;
    int nDigits = 0, fracDigits = 0;
    bool seenDigit = false, seenPoint = false;
    for (; p < end; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            // Leading zeros count toward the fraction but not toward the 15-digit limit.
            fracDigits += seenPoint;
            if (m == 0 && ch == '0')
                continue;
            // A 16th significant digit could make double(m) inexact, so the whole field is parsed
            // again exactly.
            if (++nDigits > 15)
                return parseRealFieldExact(field, impliedDecimals, value);
            m = m * 10 + std::uint64_t(ch - '0');
        } else if (ch == '.') {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (ch != ' ') {
            break;
        }
    }
    if (!seenDigit)
        return false;
    int exponent = 0;
    if (p < end) {
        char ch = *p;
        bool expNeg = false, expDigit = false;
        if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
            ++p;
            while (p < end && *p == ' ')
                ++p;
            if (p < end && (*p == '+' || *p == '-')) {
                expNeg = *p == '-';
                ++p;
            }
        } else if (ch == '+' || ch == '-') {
            expNeg = ch == '-';
            ++p;
        } else {
            return false;
        }
        for (; p < end; ++p) {
            ch = *p;
            if (ch == ' ')
                continue;
            if (ch < '0' || ch > '9')
                return false;
            expDigit = true;
            // One more digit past 10000 would be beyond any double's range. The exact parser caps
            // the exponent and keeps the int from overflowing.
            if (exponent > 10000)
                return parseRealFieldExact(field, impliedDecimals, value);
            exponent = exponent * 10 + (ch - '0');
        }
        if (!expDigit)
            return false;
        if (expNeg)
            exponent = -exponent;
    }
    if (!seenPoint)
        fracDigits = impliedDecimals;
    // For example, "1.25E+03" gives m = 125, fracDigits 2 and exponent 3, so exp10 = 1 and the
    // value is 125 × 10 = 1250.
    const int exp10 = exponent - fracDigits;
    double v;
    // A zero mantissa gives +0.0, which a minus sign turns into -0.0, matching the exact parser.
    if (m == 0)
        v = 0.0;
    else if (exp10 >= 0 && exp10 <= 22)
        v = double(m) * kPow10[exp10];
    else if (exp10 < 0 && exp10 >= -22)
        v = double(m) / kPow10[-exp10];
    else
        return parseRealFieldExact(field, impliedDecimals, value);
    value = neg ? -v : v;
    return true;
}

// Builds the digits right to left and returns their count without a terminator. Negating through
// uint64 keeps INT64_MIN right, since 0 - 2^63 modulo 2^64 is 2^63.
std::size_t formatInt(std::int64_t value, char* out)
{
    char tmp[24];
    char* p = tmp + sizeof tmp;
    const bool neg = value < 0;
    std::uint64_t u = neg ? 0 - std::uint64_t(value) : std::uint64_t(value);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (neg)
        *--p = '-';
    const std::size_t len = std::size_t(tmp + sizeof tmp - p);
    std::memcpy(out, p, len);
    return len;
}

// Right-justifies the number, so 123 in width 5 is "  123". A wider number is written whole and
// its own length returned, so the output needs room for the larger of width and 20 characters.
std::size_t formatIntField(std::int64_t value, std::size_t width, char* out)
{
    char tmp[24];
    const std::size_t len = formatInt(value, tmp);
    if (len >= width) {
        std::memcpy(out, tmp, len);
        return len;
    }
    std::memset(out, ' ', width - len);
    std::memcpy(out + width - len, tmp, len);
    return width;
}

}  // namespace vestrin
