// Number texts: the general text form of entry fields, the bare form of the
// deck files, number masks, and reading numbers under the user's settings.
//
// Nothing here depends on the C locale: the program's window layer may set it
// to the user's locale, and the files must still come out with ".".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The user's number settings (taken from the locale at start; tests set them).
// Both are texts, since some locales group with a multi-byte blank.
struct NumberSettings {
    std::string decimal = ".";
    std::string thousands = ",";
};
NumberSettings& numberSettings();

// Shortest text of the value with at most 7 (float) / 15 (double) significant
// digits, "." as decimal point, no grouping: "4000000", "0.15", "18.75".
// The exact binary value is rounded half away from zero; the text is always in
// plain notation (no exponent). Not-a-number gives "NaN", infinities "Inf" and
// "-Inf".
std::string generalText(float v);
std::string generalText(double v);

// Deck form: sign position ("-" or blank), shortest text ("0" before the point
// below 1), then one blank: " 4000000 ", " 0.15 ", "-14 ".
std::string bareForm(float v);
std::string bareForm(double v);
std::string bareForm(int16_t v);
std::string bareForm(int32_t v);

// Mask formatting ("0", "0.000", "#,###,##0", ...) with the user's separators.
// "0" is a digit always written, "#" one written only when significant, ","
// anywhere in the integer part asks for grouping, "." is the decimal point.
// Rounds the exact binary value once at the mask's last digit, an exact tie
// away from zero: 14.0625 gives "14.063" in "0.000", while 2.675 (held as
// 2.67499999...) gives "2.67" in "0.00". A value that rounds to zero carries no "-". A zero integer part with
// no "0" before the point prints nothing: 0 in "#,###,###" is "".
// Characters other than "0#,." in a mask throw std::invalid_argument.
std::string formatMask(double v, std::string_view mask);
std::string formatMask(float v, std::string_view mask);
std::string formatMask(int v, std::string_view mask);
// The same with explicit separators, for files whose numbers always use ".".
std::string formatMask(double v, std::string_view mask, const NumberSettings& separators);
std::string formatMask(float v, std::string_view mask, const NumberSettings& separators);
std::string formatMask(int v, std::string_view mask, const NumberSettings& separators);
// "." as decimal point, no grouping.
inline const NumberSettings kPointDecimal{".", ","};

// Numeric test of a typed answer and conversion under the user's settings:
// blanks around the number, a leading "+" or "-", the thousands separator
// between digits of the integer part, the user's decimal separator, and an
// exponent ("E" or "e", optional sign, digits). Empty text, a lone sign or
// separator, and values beyond the double range are not numbers.
bool isNumeric(std::string_view text);
std::optional<double> parseNumber(std::string_view text);

// Reads the text of an entry field: the program writes these in the general
// text form and their key filters pass only digits and ".", so they are read
// with "." as the decimal point and without grouping, whatever the user's
// settings. Blanks, a sign and an exponent are accepted as above.
std::optional<double> parseFieldNumber(std::string_view text);

} // namespace platform
