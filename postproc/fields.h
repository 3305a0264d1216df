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

}  // namespace vestrin
