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

}  // namespace vestrin
