// Fixed-column number fields: reading the printout's fields and writing the
// plot files' fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vestrin {

// Columns from..to (1-based, both included) of a line; the part beyond the
// line's end is left out, which reads as the blanks it stands for.
inline std::string_view fieldColumns(std::string_view line, int from, int to)
{
    const std::size_t b = std::size_t(from - 1);
    if (b >= line.size())
        return {};
    const std::size_t e = std::size_t(to) < line.size() ? std::size_t(to) : line.size();
    return line.substr(b, e - b);
}

// Optional sign and digits; blanks anywhere are ignored, all blanks read 0.
bool parseIntField(std::string_view field, std::int32_t& value);

// Optional sign, digits with an optional point, optional exponent ("E" or "D"
// in either case and a signed integer, or a sign and digits alone). Blanks are
// ignored, all blanks read 0. Without a point the last `impliedDecimals`
// digits are the fraction. Correctly rounded to the nearest double.
bool parseRealField(std::string_view field, int impliedDecimals, double& value);

// The form the solver prints most real fields in: a sign or a blank, one
// digit, a point, `Decimals` digits, "E", a sign and two digits, at the right
// end of the field with blanks before it. Reads it by position and gives what
// parseRealField gives; false when the field has another form, or an exponent
// beyond the one-operation range, and then leaves it to parseRealField.
template <int Decimals>
bool parseExponentField(std::string_view field, double& value);

// A plain decimal with `Decimals` digits after the point, at the right end of
// the field, after blanks and an optional sign: the other form the solver
// prints stresses in. Reads it by position and gives what parseRealField
// gives; false for any other form or more than 15 digits.
template <int Decimals>
bool parseFixedPointField(std::string_view field, double& value);

// The plot files' real field: 20 characters, 13 significant digits,
// " 0.dddddddddddddE+xx", or the sign and three digits in place of "E" and
// two digits. Non-finite values are "NaN", "Infinity" or "-Infinity",
// right-justified. Writes exactly 20 characters.
constexpr std::size_t kRealFieldWidth = 20;
void formatRealField(double value, char* out);

// Right-justified decimal integer in `width` characters; a number that needs
// more characters is written whole. Returns the characters written.
std::size_t formatIntField(std::int64_t value, std::size_t width, char* out);

// Decimal integer without blanks.
std::size_t formatInt(std::int64_t value, char* out);

namespace detail {
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
}  // namespace detail

template <int Decimals>
bool parseExponentField(std::string_view field, double& value)
{
    static_assert(Decimals >= 0 && Decimals <= 14, "the digits must fit one exact integer");
    constexpr std::size_t kWidth = Decimals + 7;
    if (field.size() < kWidth)
        return false;
    const char* p = field.data() + (field.size() - kWidth);
    for (const char* b = field.data(); b < p; ++b)
        if (*b != ' ')
            return false;
    const char sign = p[0], expSign = p[Decimals + 4];
    if ((sign != ' ' && sign != '-' && sign != '+') || p[2] != '.' || p[Decimals + 3] != 'E' ||
        (expSign != '+' && expSign != '-'))
        return false;
    std::uint64_t m = unsigned(p[1] - '0');
    bool digits = m <= 9;
    for (int i = 0; i < Decimals; ++i) {
        const unsigned d = unsigned(p[3 + i] - '0');
        digits &= d <= 9;
        m = m * 10 + d;
    }
    const unsigned e1 = unsigned(p[Decimals + 5] - '0'), e2 = unsigned(p[Decimals + 6] - '0');
    if (!digits || e1 > 9 || e2 > 9)
        return false;
    // The same single operation as parseRealField, so the same rounding.
    const int exp10 = (expSign == '-' ? -int(e1 * 10 + e2) : int(e1 * 10 + e2)) - Decimals;
    double v;
    if (m == 0)
        v = 0.0;
    else if (exp10 >= 0 && exp10 <= 22)
        v = double(m) * detail::kPow10[exp10];
    else if (exp10 < 0 && exp10 >= -22)
        v = double(m) / detail::kPow10[-exp10];
    else
        return false;
    value = sign == '-' ? -v : v;
    return true;
}

template <int Decimals>
bool parseFixedPointField(std::string_view field, double& value)
{
    static_assert(Decimals >= 1 && Decimals <= 14, "the digits must fit one exact integer");
    if (field.size() < Decimals + 1)
        return false;
    const char* const begin = field.data();
    const char* p = begin + field.size() - Decimals - 1;  // the point
    if (*p != '.')
        return false;
    std::uint64_t frac = 0;
    bool digits = true;
    for (int i = 1; i <= Decimals; ++i) {
        const unsigned d = unsigned(p[i] - '0');
        digits &= d <= 9;
        frac = frac * 10 + d;
    }
    if (!digits)
        return false;
    // Whole digits right to left, then a sign, then nothing but blanks.
    std::uint64_t whole = 0, place = 1;
    int wholeDigits = 0;
    while (p > begin && unsigned(p[-1] - '0') <= 9) {
        if (++wholeDigits > 15 - Decimals)
            return false;
        --p;
        whole += place * unsigned(*p - '0');
        place *= 10;
    }
    bool neg = false;
    if (p > begin && (p[-1] == '-' || p[-1] == '+')) {
        --p;
        neg = *p == '-';
    }
    while (p > begin)
        if (*--p != ' ')
            return false;
    // The same single operation as parseRealField, so the same rounding.
    const std::uint64_t m = whole * std::uint64_t(detail::kPow10[Decimals]) + frac;
    const double v = m == 0 ? 0.0 : double(m) / detail::kPow10[Decimals];
    value = neg ? -v : v;
    return true;
}

}  // namespace vestrin
