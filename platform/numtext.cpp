/*
 * Turns numbers into text and back under the program's separator settings. General text rounds to
 * 7 significant digits for a float and 15 for a double; the bare form adds a sign place and a
 * trailing space; format masks of 0, #, comma and point fix the places. Each formatter first takes
 * the exact decimal expansion of the binary value as a Decimal, rounds that in decimal and only
 * then lays out digits. Parsing rewrites the text as ASCII digits and lets from_chars produce the
 * double. The overloads without settings read the one shared NumberSettings object on every call.
 */
#include "numtext.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace platform {

// One instance for the whole program, made on first use; the reference is writable, so a change to
// it reaches every later call that takes the default settings.
NumberSettings& numberSettings()
{
    static NumberSettings settings;
    return settings;
}

namespace {

// A non-negative decimal value d1.d2d3...dn x 10^exp, d1 != 0; no digits is zero.
// Trailing zeros are kept out of `digits`.
struct Decimal {
    // Significant digits as ASCII with the first non-zero; exp is the power of ten of the first
    // digit, so 0.05 is digits "5" at exp -2.
    std::string digits;
    int exp = 0;
    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Exact decimal expansion of |v|. A double has at most 767 significant digits;
// to_chars is locale-free and exact at any precision.
Decimal exactDecimal(double v)
{
    Decimal d;
    v = std::fabs(v);
    if (v == 0.0)
        return d;
    char buf[800];
    // For 0.5 the text is "5.000...e-01", which gives digits "5" and exp -1 once the padding zeros
    // are stripped.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 770);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = s.find('e');
    d.digits.push_back(s[0]);
    d.digits.append(s.substr(2, e - 2));
    int ex = 0;
    std::string_view es = s.substr(e + 1);
    // from_chars takes no leading '+', so it is dropped before the exponent is read.
    if (!es.empty() && es[0] == '+')
        es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), ex);
    d.exp = ex;
    stripTrailingZeros(d);
    return d;
}

// Adds one unit in the last kept digit; a carry out of the first digit moves the exponent.
void incrementLast(Decimal& d)
{
    // Trailing nines turn to zero while the carry moves left: "199" at exp 2 (199) becomes "2"
    // (200), and "99" at exp 0 (9.9) carries out to "1" at exp 1 (10).
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
        d.digits[static_cast<size_t>(i)] = '0';
        --i;
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.exp += 1;
    } else {
        d.digits[static_cast<size_t>(i)] += 1;
    }
    stripTrailingZeros(d);
}

// Keeps the first `keep` digits, rounding half away from zero on the rest.
void roundToDigits(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Only the first dropped digit decides; since d holds a magnitude, a 5 there rounds away from
    // zero.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    // With no digit kept, the value becomes either one unit at the place above its first digit or
    // zero: 0.6 rounded to no decimals gives keep 0 and becomes 1.
    if (keep == 0) {
        if (up) {
            d.digits = "1";
            d.exp += 1;
        } else {
            d.digits.clear();
        }
        return;
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (up)
        incrementLast(d);
    else
        stripTrailingZeros(d);
}

void roundSignificant(Decimal& d, int significant) { roundToDigits(d, significant); }

// Rounds at the place 10^-decimals.
void roundDecimals(Decimal& d, int decimals)
{
    if (d.isZero())
        return;
    // The place 10^-decimals is digit index exp + decimals, so 123.456 (exp 2) at two decimals
    // keeps 5 digits and becomes 123.46, while 0.004 at no decimals gives keep -2 and becomes
    // zero.
    roundToDigits(d, d.exp + decimals + 1);
}

// Integer digits ("" for a zero integer part) and fraction digits (no trailing zeros).
void splitPlain(const Decimal& d, std::string& intDigits, std::string& fracDigits)
{
    intDigits.clear();
    fracDigits.clear();
    if (d.isZero())
        return;
    if (d.exp >= 0) {
        // exp + 1 integer digits, padded with zeros where the digits run out: "12" at exp 3 gives
        // "1200".
        size_t n = static_cast<size_t>(d.exp) + 1;
        if (d.digits.size() <= n) {
            intDigits = d.digits;
            intDigits.append(n - d.digits.size(), '0');
        } else {
            intDigits = d.digits.substr(0, n);
            fracDigits = d.digits.substr(n);
        }
    } else {
        // Below one, -exp - 1 zeros come before the digits: "5" at exp -2 gives fraction "05".
        fracDigits.assign(static_cast<size_t>(-d.exp - 1), '0');
        fracDigits += d.digits;
    }
}

// Never uses an exponent: 1e20 comes out as a 1 and twenty zeros, and 1e-5 as 0.00001.
std::string plainText(const Decimal& d)
{
    std::string i, f;
    splitPlain(d, i, f);
    if (i.empty())
        i = "0";
    if (!f.empty()) {
        i.push_back('.');
        i += f;
    }
    return i;
}

std::string nonFinite(double v)
{
    if (std::isnan(v))
        return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

std::string generalOf(double v, int significant)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    Decimal d = exactDecimal(v);
    roundSignificant(d, significant);
    std::string t = plainText(d);
    return v < 0 ? "-" + t : t;
}

std::string bareOf(double v, int significant)
{
    // Non-finite values keep the same sign place and trailing space, so NaN reads " NaN ".
    if (!std::isfinite(v))
        return (v < 0 ? "-" : " ") + nonFinite(std::fabs(v)) + " ";
    Decimal d = exactDecimal(v);
    roundSignificant(d, significant);
    return (v < 0 ? "-" : " ") + plainText(d) + " ";
}

struct Mask {
    int minInt = 0;       // "0" places before the point
    bool grouped = false; // a "," in the integer part
    bool hasPoint = false;
    int decimals = 0;     // places after the point
    // So "0.0#" shows at least one and at most two decimals.
    int minDecimals = 0;  // up to the last "0" after the point
};

// For "#,##0.0#" this gives minInt 1, grouped, a point, 2 decimals of which 1 is always shown. Any
// other character throws invalid_argument; where a comma stands in the integer part does not
// matter.
Mask parseMask(std::string_view mask)
{
    Mask m;
    size_t point = mask.find('.');
    std::string_view intPart = mask.substr(0, point);
    for (char c : intPart) {
        if (c == '0')
            ++m.minInt;
        else if (c == ',')
            m.grouped = true;
        else if (c != '#')
            throw std::invalid_argument("unsupported number mask: " + std::string(mask));
    }
    if (point != std::string_view::npos) {
        m.hasPoint = true;
        for (char c : mask.substr(point + 1)) {
            if (c == '0' || c == '#') {
                ++m.decimals;
                if (c == '0')
                    m.minDecimals = m.decimals;
            } else {
                throw std::invalid_argument("unsupported number mask: " + std::string(mask));
            }
        }
    }
    // A mask with no digit place, such as "," or ".", is refused; "#" alone passes.
    if (m.minInt == 0 && m.decimals == 0 && intPart.find('#') == std::string_view::npos)
        throw std::invalid_argument("number mask without digits: " + std::string(mask));
    return m;
}

std::string applyMask(bool negative, Decimal d, std::string_view maskText, const NumberSettings& ns)
{
    const Mask m = parseMask(maskText);
    // Rounds before splitting, so a carry reaches the integer part: 9.996 with two decimals
    // becomes 10.00.
    roundDecimals(d, m.decimals);
    std::string intDigits, frac;
    splitPlain(d, intDigits, frac);
    // With no '0' before the point a value below one has no integer digits: 0.5 with "#.0" gives
    // ".5", and zero with "#" gives an empty string.
    if (static_cast<int>(intDigits.size()) < m.minInt)
        intDigits.insert(0, static_cast<size_t>(m.minInt) - intDigits.size(), '0');
    if (static_cast<int>(frac.size()) < m.minDecimals)
        frac.append(static_cast<size_t>(m.minDecimals) - frac.size(), '0');

    std::string out;
    // No minus for a value that rounds to zero: -0.004 with "0.00" gives "0.00".
    if (negative && !d.isZero())
        out.push_back('-');
    if (m.grouped) {
        size_t n = intDigits.size();
        for (size_t i = 0; i < n; ++i) {
            // A separator goes before each digit that starts a group of three counted from the
            // right: "1234567" becomes 1,234,567 with ns.thousands between the groups.
            if (i > 0 && (n - i) % 3 == 0)
                out += ns.thousands;
            out.push_back(intDigits[i]);
        }
    } else {
        out += intDigits;
    }
    // The decimal separator is written whenever the mask has a point, even with no fraction
    // places: "#." gives "5." for 5.
    if (m.hasPoint) {
        out += ns.decimal;
        out += frac;
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string generalText(float v) { return generalOf(static_cast<double>(v), 7); }
std::string generalText(double v) { return generalOf(v, 15); }

std::string bareForm(float v) { return bareOf(static_cast<double>(v), 7); }
std::string bareForm(double v) { return bareOf(v, 15); }
std::string bareForm(int16_t v) { return bareForm(static_cast<int32_t>(v)); }
std::string bareForm(int32_t v)
{
    // Widening to long long lets the most negative int32_t be negated without overflow.
    long long i = v;
    return (i < 0 ? "-" : " ") + std::to_string(i < 0 ? -i : i) + " ";
}

std::string formatMask(double v, std::string_view mask, const NumberSettings& separators)
{
    if (!std::isfinite(v)) {
        // Parsed only so that an unsupported mask throws here as it does for finite values; the
        // result itself ignores the mask.
        parseMask(mask);
        return nonFinite(v);
    }
    return applyMask(v < 0, exactDecimal(v), mask, separators);
}

// A float widens to a double exactly, so both round the same binary value.
std::string formatMask(float v, std::string_view mask, const NumberSettings& separators)
{
    return formatMask(static_cast<double>(v), mask, separators);
}

std::string formatMask(int v, std::string_view mask, const NumberSettings& separators)
{
    return applyMask(v < 0, exactDecimal(static_cast<double>(v)), mask, separators);
}

std::string formatMask(double v, std::string_view mask)
{
    return formatMask(v, mask, numberSettings());
}

std::string formatMask(float v, std::string_view mask)
{
    return formatMask(v, mask, numberSettings());
}

std::string formatMask(int v, std::string_view mask)
{
    return formatMask(v, mask, numberSettings());
}

namespace {

// Accepts, after trimming spaces and tabs, an optional sign, digits with optional thousands
// separators, an optional decimal separator with digits and an optional exponent, with at least
// one mantissa digit; anything else gives nullopt. norm holds only ASCII digits, '.' and 'e', so
// from_chars sees its own format whatever the separators are.
std::optional<double> parseWith(std::string_view text, std::string_view dec, std::string_view thou)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    std::string_view s = text.substr(b, e - b);

    std::string norm; // ASCII: [-]digits[.digits][e[-]digits]
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    size_t mantissaDigits = 0;
    bool seenNonZero = false;
    // These locate the leading non-zero digit, used only to tell underflow from overflow when
    // from_chars reports out of range.
    int firstIntIndex = 0; // index among the integer digits of the first non-zero one
    int firstPow = 0;      // power of ten of the first non-zero digit
    int intCount = 0;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                firstIntIndex = intCount;
            }
            norm.push_back(s[i]);
            ++intCount;
            ++mantissaDigits;
            ++i;
        } else if (!thou.empty() && thou != dec && intCount > 0 && s.substr(i).starts_with(thou)
                   && i + thou.size() < s.size() && isDigit(s[i + thou.size()])) {
            // A thousands separator is skipped only after a digit, before a digit and when it
            // differs from the decimal one; group sizes are not checked, so "1,2,3" reads as 123.
            i += thou.size();
        } else {
            break;
        }
    }
    if (seenNonZero)
        firstPow = intCount - 1 - firstIntIndex;
    if (!dec.empty() && s.substr(i).starts_with(dec)) {
        i += dec.size();
        norm.push_back('.');
        int pow = 0;
        while (i < s.size() && isDigit(s[i])) {
            --pow;
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                firstPow = pow;
            }
            norm.push_back(s[i]);
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNeg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNeg = s[i] == '-';
            ++i;
        }
        size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            // Later digits are still consumed but no longer grow exponent, which keeps the long
            // long from overflowing.
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        if (expNeg)
            exponent = -exponent;
        norm += 'e';
        norm += std::to_string(exponent);
    }
    if (i != s.size())
        return std::nullopt;
    // An all-zero mantissa returns here with its sign, so "-0" gives -0.0 and a huge exponent on
    // zero never reaches from_chars.
    if (!seenNonZero)
        return negative ? -0.0 : 0.0;

    double value = 0.0;
    // "5e400" is out of range with firstPow + exponent = 400 and gives nullopt; "1e-400" gives
    // -400 and reads as 0.
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Below the smallest double the value is zero; above the largest it is no number.
        if (firstPow + exponent < 0)
            value = 0.0;
        else
            return std::nullopt;
    } else if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    const NumberSettings& ns = numberSettings();
    return parseWith(text, ns.decimal, ns.thousands);
}

// Always '.' and no thousands separator, whatever numberSettings holds.
std::optional<double> parseFieldNumber(std::string_view text) { return parseWith(text, ".", ""); }

// Judged under the current settings, as parseNumber reads.
bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

} // namespace platform
