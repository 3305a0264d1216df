#include "fields.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vestrin {

bool parseIntField(std::string_view field, std::int32_t& value)
{
    bool neg = false, seenSign = false, seenDigit = false;
    std::int64_t v = 0;
    for (char ch : field) {
        if (ch == ' ')
            continue;
        if (ch == '+' || ch == '-') {
            if (seenSign || seenDigit)
                return false;
            seenSign = true;
            neg = ch == '-';
        } else if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            v = v * 10 + (ch - '0');
            if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
                return false;
        } else {
            return false;
        }
    }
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
    for (;; ++i) {
        skipBlanks();
        if (i == n)
            break;
        const char ch = field[i];
        if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            if (seenPoint)
                ++fracDigits;
            if (nDigits == 0 && ch == '0')
                continue;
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
            if (exponent < 100000)
                exponent = exponent * 10 + (ch - '0');
        }
        if (!expDigit)
            return false;
        if (expNeg)
            exponent = -exponent;
    }
    if (!seenPoint)
        fracDigits = impliedDecimals;
    if (nDigits == 0) {
        value = neg ? -0.0 : 0.0;
        return true;
    }
    // value = digits x 10^exp10
    const long exp10 = exponent - fracDigits + droppedDigits;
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
    char buf[96];
    std::memcpy(buf, digits, std::size_t(nDigits));
    char* p = buf + nDigits;
    *p++ = 'e';
    auto r = std::to_chars(p, buf + sizeof buf, exp10);
    double v = 0.0;
    auto res = std::from_chars(buf, r.ptr, v, std::chars_format::scientific);
    if (res.ec == std::errc::result_out_of_range)
        v = (exp10 + nDigits > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (res.ec != std::errc())
        return false;
    value = neg ? -v : v;
    return true;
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
    if (value == 0.0) {
        std::memcpy(out, " 0.0000000000000E+00", kRealFieldWidth);
        return;
    }
    // d.dddddddddddde+XX: the 13 digits rounded from the exact value.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 12);
    const char* p = buf;
    out[0] = ' ';
    if (*p == '-') {
        out[0] = '-';
        ++p;
    }
    out[1] = '0';
    out[2] = '.';
    out[3] = p[0];
    std::memcpy(out + 4, p + 2, 12);
    // p[14] is 'e', p[15] the sign, then two or three digits.
    int x = 0;
    for (const char* q = p + 16; q < r.ptr; ++q)
        x = x * 10 + (*q - '0');
    if (p[15] == '-')
        x = -x;
    const int e = x + 1;
    const int ae = e < 0 ? -e : e;
    const char sign = e < 0 ? '-' : '+';
    if (ae < 100) {
        out[16] = 'E';
        out[17] = sign;
        out[18] = char('0' + ae / 10);
        out[19] = char('0' + ae % 10);
    } else {
        out[16] = sign;
        out[17] = char('0' + ae / 100);
        out[18] = char('0' + ae / 10 % 10);
        out[19] = char('0' + ae % 10);
    }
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
            fracDigits += seenPoint;
            if (m == 0 && ch == '0')
                continue;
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
    const int exp10 = exponent - fracDigits;
    double v;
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
