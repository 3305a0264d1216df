/*
 * Checks the fixed-column field readers and writers. parseRealField is the general reading of a
 * real field with an implied decimal count. parseExponentField<N> and parseFixedPointField<N> are
 * position readings that accept one exact layout and otherwise return false with the output
 * untouched. parseIntField, formatRealField, formatIntField and fieldColumns are checked as well.
 * Randomized loops with fixed seeds compare each position reading with the general reading bit for
 * bit, and compare the general reading and the real writer with strtod and snprintf. A failure
 * prints the offending field.
 */
#include "fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vestrin {
namespace {

// decimals applies only where the field has no point: "1500000" with 4 gives 150.0 and "15" with 3
// gives 0.015, while "   150.0000" ignores it. It applies before an exponent too: "12345E2" with 4
// gives 1.2345e2 = 123.45.
struct RealCase {
    const char* field;
    int decimals;
    double expected;
};

class RealFieldReads : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealFieldReads, GivesTheNumber)
{
    const RealCase& c = GetParam();
    // -999 makes a reader that returns true without writing fail the comparison.
    double v = -999.0;
    ASSERT_TRUE(parseRealField(c.field, c.decimals, v)) << c.field;
    EXPECT_EQ(v, c.expected) << "field \"" << c.field << "\"";
}

// A blank field reads as 0 and inner spaces are skipped (" 1 2 . 5 " gives 12.5). E, e, D and d
// all mark the exponent, and a bare sign may start it: "12345-2" with 0 decimals is 12345e-2.
// Overflow reads as an infinity and underflow as 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, RealFieldReads,
    ::testing::Values(RealCase{"", 4, 0.0}, RealCase{"          ", 4, 0.0},
                      RealCase{"   150.0000", 4, 150.0}, RealCase{"  -12.5", 4, -12.5},
                      RealCase{"1500000", 4, 150.0}, RealCase{"  -125000", 4, -12.5},
                      RealCase{"15", 3, 0.015}, RealCase{"1.5E+02", 3, 150.0},
                      RealCase{"1.5e2", 3, 150.0}, RealCase{"1.5D+02", 3, 150.0},
                      RealCase{"1.5d-01", 3, 0.15}, RealCase{" 0.12345+105", 5, 0.12345e105},
                      RealCase{"0.12345-105", 5, 0.12345e-105}, RealCase{"12345E2", 4, 123.45},
                      RealCase{"12345-2", 0, 123.45}, RealCase{" 1 2 . 5 ", 4, 12.5},
                      RealCase{"- 1.5 E - 1", 4, -0.15}, RealCase{"+7", 0, 7.0},
                      RealCase{".5", 2, 0.5}, RealCase{"5.", 2, 5.0},
                      RealCase{"-0.10000E+01", 5, -1.0}, RealCase{"1E400", 0,
                                                                   std::numeric_limits<double>::infinity()},
                      RealCase{"-1E400", 0, -std::numeric_limits<double>::infinity()},
                      RealCase{"1E-400", 0, 0.0},
                      RealCase{"123456789012345678", 0, 123456789012345678.0},
                      RealCase{"0.30000000000000004", 0, 0.30000000000000004}));

class RealFieldRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFieldRejects, IsAConversionFailure)
{
    double v = 0.0;
    EXPECT_FALSE(parseRealField(GetParam(), 4, v)) << GetParam();
}

// Spaces are skipped but a tab is refused. Two exponent signs, a trailing letter, a comma, hex,
// and the words NaN and Infinity are all refused.
INSTANTIATE_TEST_SUITE_P(Malformed, RealFieldRejects,
                         ::testing::Values("1.2.3", "abc", "1.0E", "--1", "1x", "+", "E5", ".",
                                           "1.0E+05x", "1,5", "1.0F+02", "1.0E+-2", "0x10", "1\t2",
                                           "NaN", "Infinity"));

// Values printed the way a solver prints them read back as the C library's
// correctly rounded conversion does, on the fast path and off it.
TEST(RealFieldReads, AgreesWithCorrectlyRoundedConversion)
{
    // The fixed seed makes any failure repeat. Each value is printed in %E form with 1 to 17
    // decimals across about eighty decades, and every field has a point, so the decimals argument
    // of 3 plays no part. Equality with strtod is exact.
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> mant(-10.0, 10.0);
    std::uniform_int_distribution<int> expo(-40, 40);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        const double x = mant(gen) * std::pow(10.0, expo(gen));
        const int digits = 1 + i % 17;
        std::snprintf(buf, sizeof buf, "%.*E", digits, x);
        double v = 0.0;
        ASSERT_TRUE(parseRealField(buf, 3, v)) << buf;
        ASSERT_EQ(v, std::strtod(buf, nullptr)) << buf;
    }
}

// The positional reading of the solver's exponent form gives the general
// reading's value to the bit, for both printed widths, and takes every field
// of that form whose exponent one operation covers.
TEST(ExponentFieldReads, GivesWhatTheGeneralReadingGives)
{
    // Each field has 0 to 3 blanks, a sign column (blank, minus or plus), one digit, a point, 4 or
    // 5 decimals, and E+ or E- with a two-digit exponent from 0 to 17. Every seventh field is all
    // zeros, so signed zeros occur. For example, i = 7 gives five decimals, all zeros and "E+".
    std::mt19937_64 gen(2024);
    std::uniform_int_distribution<int> digit(0, 9), sign(0, 2), expo(0, 17), pad(0, 3);
    const char signs[3] = {' ', '-', '+'};
    for (int i = 0; i < 40000; ++i) {
        const bool five = i % 2 == 1;
        const int decimals = five ? 5 : 4;
        std::string f(std::size_t(pad(gen)), ' ');
        f += signs[sign(gen)];
        f += char('0' + (i % 7 == 0 ? 0 : digit(gen)));
        f += '.';
        for (int d = 0; d < decimals; ++d)
            f += char('0' + (i % 7 == 0 ? 0 : digit(gen)));
        const int e = expo(gen);
        f += i % 3 == 0 ? "E-" : "E+";
        f += char('0' + e / 10);
        f += char('0' + e % 10);
        // The two start different so that neither can match by being left unwritten.
        double fast = 1.0, general = 2.0;
        ASSERT_TRUE(parseRealField(f, 3, general)) << f;
        const bool taken = five ? parseExponentField<5>(f, fast) : parseExponentField<4>(f, fast);
        ASSERT_TRUE(taken) << "\"" << f << "\"";
        // memcmp compares bits, so -0.0 against 0.0 fails here where ASSERT_EQ would pass.
        ASSERT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << "\"" << f << "\"";
    }
}

// Plain decimals as the solver prints stresses (%11.3f), and the edge forms
// the position reading takes: no whole digits, signed zeros, 15 digits.
TEST(FixedPointFieldReads, GivesWhatTheGeneralReadingGives)
{
    // The hand rows cover blank, signed and point-first zeros, fifteen digits and unpadded fields.
    // The random ones carry an optional sign, 0 to 7 whole digits and exactly three decimals, and
    // every fifth has zero decimals.
    std::vector<std::string> fields = {"      0.000", "     -0.000", "       .000", "      -.500",
                                       "     +7.250", "999999999999.999", "-99999999999.999",
                                       "000000000000.001", "0.125", ".001"};
    std::mt19937_64 gen(77);
    std::uniform_int_distribution<int> digit(0, 9), sign(0, 2), whole(0, 7);
    const char* const signs[3] = {"", "-", "+"};
    for (int i = 0; i < 40000; ++i) {
        std::string number = signs[sign(gen)];
        for (int d = whole(gen); d > 0; --d)
            number += char('0' + digit(gen));
        number += '.';
        for (int d = 0; d < 3; ++d)
            number += char('0' + (i % 5 == 0 ? 0 : digit(gen)));
        // Numbers shorter than 11 characters are right-justified to 11, like %11.3f. A
        // 12-character number (sign, seven digits, point, three decimals) is left as it is.
        fields.push_back(std::string(number.size() < 11 ? 11 - number.size() : 0, ' ') + number);
    }
    for (const std::string& f : fields) {
        double fast = 1.0, general = 2.0;
        ASSERT_TRUE(parseRealField(f, 3, general)) << "\"" << f << "\"";
        ASSERT_TRUE(parseFixedPointField<3>(f, fast)) << "\"" << f << "\"";
        ASSERT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << "\"" << f << "\"";
    }
}

// Fields the position readings leave to the general reading, untouched.
using PositionReading = bool (*)(std::string_view, double&);

struct LeaveCase {
    PositionReading read;
    const char* field;
};

// Lets gtest show the field text instead of raw bytes when a parameter fails.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << "\"" << c.field << "\""; }

// Pairs each field with the same reader so that one suite covers one reader.
std::vector<LeaveCase> leaveCases(PositionReading read, std::initializer_list<const char*> fields)
{
    std::vector<LeaveCase> cases;
    for (const char* f : fields)
        cases.push_back({read, f});
    return cases;
}

class PositionReadingLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PositionReadingLeaves, OtherFormsToTheGeneralReading)
{
    // 7 must survive: a refusing reader must not write its output.
    double v = 7.0;
    EXPECT_FALSE(GetParam().read(GetParam().field, v)) << "\"" << GetParam().field << "\"";
    EXPECT_EQ(v, 7.0);
}

// Every random field above has a blank, sign or plus before the digit, so the form without one, a
// digit in front, a trailing blank, lower e, D, a missing exponent sign, a three-digit exponent,
// or four or six mantissa digits is refused. Exponents 99 and 30, outside the 0 to 17 required
// above, are refused as well.
INSTANTIATE_TEST_SUITE_P(ExponentForms, PositionReadingLeaves,
                         ::testing::ValuesIn(leaveCases(
                             &parseExponentField<4>,
                             {"1.2345E+02", "1.2345E+02 ", " 1.2345e+02", " 1.2345D+02", " 1.2345E 02",
                              " 1.2345E+2 ", "x1.2345E+02", "1 1.2345E+02", "  1.234E+02", " 12.345E+02",
                              " 1.23 5E+02", " 1,2345E+02", "-1.2345E+99", " 1.2345E-30", " 1.2345+002", ""})));

// Exactly three decimals after a point are required, so two or four decimals, no point, an
// exponent, inner spaces, a comma, a doubled sign or two points are refused. Sixteen digits
// ("1234567890123.456") exceed the fifteen the accepted rows reach.
INSTANTIATE_TEST_SUITE_P(FixedPointForms, PositionReadingLeaves,
                         ::testing::ValuesIn(leaveCases(
                             &parseFixedPointField<3>,
                             {"     12.34", "    1.2345", " 1.234E+02", "    1 2.345", "   12-3.456",
                              "   - 1.234", "   +-1.234", "  1.234 ", "    12.3 4", "   1,234.5",
                              "1234567890123.456", "    x1.234", "      1234", "   1.2.345", ".12", ""})));

struct IntCase {
    const char* field;
    std::int32_t expected;
};

class IntFieldReads : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntFieldReads, GivesTheNumber)
{
    std::int32_t v = -1;
    ASSERT_TRUE(parseIntField(GetParam().field, v)) << GetParam().field;
    EXPECT_EQ(v, GetParam().expected);
}

// Blanks read as 0, inner spaces are skipped (" - 3" gives -3), and both int32 extremes read
// exactly.
INSTANTIATE_TEST_SUITE_P(Forms, IntFieldReads,
                         ::testing::Values(IntCase{"", 0}, IntCase{"     ", 0}, IntCase{"   12", 12},
                                           IntCase{"-3", -3}, IntCase{" - 3", -3},
                                           IntCase{"1 2", 12}, IntCase{"+0042", 42},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}));

class IntFieldRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(IntFieldRejects, IsAConversionFailure)
{
    std::int32_t v = 0;
    EXPECT_FALSE(parseIntField(GetParam(), v)) << GetParam();
}

// A sign after the digits, a point, an exponent, and values one past INT32_MAX are refused rather
// than wrapped.
INSTANTIATE_TEST_SUITE_P(Malformed, IntFieldRejects,
                         ::testing::Values("12-", "1.0", "+", "-", "abc", "1e3", "99999999999",
                                           "2147483648", "     .", "1+2"));

struct FormatCase {
    double value;
    const char* text;
};

class RealFieldWrites : public ::testing::TestWithParam<FormatCase> {};

// Only kRealFieldWidth characters are compared, so nothing is assumed about a terminator.
TEST_P(RealFieldWrites, IsTwentyCharacters)
{
    char out[kRealFieldWidth + 1] = {};
    formatRealField(GetParam().value, out);
    EXPECT_EQ(std::string(out, kRealFieldWidth), GetParam().text);
}

// A sign column (blank or minus), "0.", thirteen digits, then E and a signed two-digit exponent.
// From a magnitude of 100 the E gives way to a signed three-digit exponent, as in 1e99 giving
// "+100". -0.0 prints unsigned, 0.99999999999999 carries to 0.1E+01, and non-finite values are
// right-justified words.
INSTANTIATE_TEST_SUITE_P(
    Forms, RealFieldWrites,
    ::testing::Values(
        FormatCase{150.0, " 0.1500000000000E+03"}, FormatCase{-12.5, "-0.1250000000000E+02"},
        FormatCase{0.0, " 0.0000000000000E+00"}, FormatCase{-0.0, " 0.0000000000000E+00"},
        FormatCase{0.5, " 0.5000000000000E+00"}, FormatCase{1.0, " 0.1000000000000E+01"},
        FormatCase{(10.0 - 8.0) * 0.3660254193280634 + 10.0, " 0.1073205083866E+02"},
        FormatCase{0.99999999999999, " 0.1000000000000E+01"},
        FormatCase{1.2345678901234567, " 0.1234567890123E+01"},
        FormatCase{-9.87654321098765e-7, "-0.9876543210988E-06"},
        FormatCase{1e-100, " 0.1000000000000E-99"}, FormatCase{1e99, " 0.1000000000000+100"},
        FormatCase{1e105, " 0.1000000000000+106"}, FormatCase{-1.5e-120, "-0.1500000000000-119"},
        FormatCase{4.9406564584124654e-324, " 0.4940656458412-323"},
        FormatCase{1.7976931348623157e308, " 0.1797693134862+309"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "                 NaN"},
        FormatCase{std::numeric_limits<double>::infinity(), "            Infinity"},
        FormatCase{-std::numeric_limits<double>::infinity(), "           -Infinity"}));

// The real field of x as the C library's exactly rounded conversion gives it.
std::string cLibraryField(double x)
{
    // %.12E gives one digit, a point, twelve digits and the exponent, which starts at offset 15
    // past any sign. Adding 1 moves it to the 0.d form. For example, 150 prints
    // "1.500000000000E+02", e = 3, and the field is " 0.1500000000000E+03".
    char ref[64];
    std::snprintf(ref, sizeof ref, "%.12E", x);  // d.ddddddddddddE+xx, ties to even
    const char* p = ref[0] == '-' ? ref + 1 : ref;
    const int e = std::atoi(p + 15) + 1;
    char exp[16];
    // Inside plus or minus 99, "E%+03d" writes E, the sign and two digits. Outside, the sign and
    // three digits fill the same four columns without an E.
    if (e > -100 && e < 100)
        std::snprintf(exp, sizeof exp, "E%+03d", e);
    else
        std::snprintf(exp, sizeof exp, "%+04d", e);
    return std::string(x < 0 ? "-0." : " 0.") + p[0] + std::string(p + 2, 12) + exp;
}

// 13 digits rounded from the exact value, checked against the C library: on
// random values, at exact ties, next to powers of ten and where rounding
// carries into a new first digit.
TEST(RealFieldWrites, RoundsLikeTheCLibrary)
{
    // The values are random magnitudes, random normal bit patterns, exact ties at the thirteenth
    // digit, and runs of neighbours near powers of ten and near the point where rounding carries.
    std::vector<double> values;
    std::mt19937_64 gen(777);
    std::uniform_real_distribution<double> mant(-10.0, 10.0);
    std::uniform_int_distribution<int> expo(-30, 30);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mant(gen) * std::pow(10.0, expo(gen)));
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern of a normal number between about 1e-16 and 1e16.
        const std::uint64_t bits = gen();
        // The exponent bits are replaced by 970 plus 0 to 109 taken from the same draw, while the
        // sign and mantissa bits stay. No subnormals, infinities or NaNs can arise.
        const std::uint64_t biased = 970 + (bits >> 52) % 110;
        values.push_back(std::bit_cast<double>((bits & ~(std::uint64_t(0x7ff) << 52)) | (biased << 52)));
    }
    std::uniform_int_distribution<std::uint64_t> thirteen(1000000000000, 9999999999999);
    for (int i = 0; i < 5000; ++i) {
        // A thirteen-digit integer and n + 0.5 are both exact in a double, so n + 0.5 sits exactly
        // on a tie that snprintf breaks to even. Dividing by 1024 is exact.
        const double n = double(thirteen(gen));
        values.insert(values.end(), {n + 0.5, -(n + 0.5), n + 0.25, (n + 0.5) / 1024.0});
    }
    // 9.9999999999995 times 10^p rounds at its fourteenth digit with a carry into a new first
    // digit. Forty steps up and down from it and from 10^p hit both sides of each flip.
    for (int p = -12; p <= 15; ++p)
        for (const double start : {std::pow(10.0, p), 9.9999999999995 * std::pow(10.0, p)}) {
            double up = start, down = start;
            for (int k = 0; k < 40; ++k) {
                values.push_back(up = std::nextafter(up, 1e300));
                values.push_back(down = std::nextafter(down, 0.0));
            }
        }
    for (const double x : values) {
        char out[kRealFieldWidth];
        formatRealField(x, out);
        // hexfloat prints the exact bits of the first mismatching value.
        ASSERT_EQ(std::string(out, kRealFieldWidth), cLibraryField(x)) << std::hexfloat << x;
    }
}

struct IntFormatCase {
    std::int64_t value;
    std::size_t width;
    const char* text;
};

class IntFieldWrites : public ::testing::TestWithParam<IntFormatCase> {};

TEST_P(IntFieldWrites, IsRightJustified)
{
    char out[32];
    // The returned count gives the length, because a value wider than the field is not cut. For
    // example, 123456 in width 5 gives six characters.
    const std::size_t n = formatIntField(GetParam().value, GetParam().width, out);
    EXPECT_EQ(std::string(out, n), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Forms, IntFieldWrites,
                         ::testing::Values(IntFormatCase{4235, 5, " 4235"},
                                           IntFormatCase{960, 5, "  960"},
                                           IntFormatCase{99999, 5, "99999"},
                                           IntFormatCase{123456, 5, "123456"},
                                           IntFormatCase{9, 2, " 9"}, IntFormatCase{10, 2, "10"},
                                           IntFormatCase{-5, 2, "-5"},
                                           IntFormatCase{12345678, 8, "12345678"},
                                           IntFormatCase{-1234567, 8, "-1234567"},
                                           IntFormatCase{0, 8, "       0"}));

TEST(FieldColumns, ClipsAtTheLineEnd)
{
    // Columns are 1-based and inclusive: 3 to 5 of "abcdefgh" gives "cde". An end past the line is
    // clipped, and a start past it gives "".
    EXPECT_EQ(fieldColumns("abcdefgh", 3, 5), "cde");
    EXPECT_EQ(fieldColumns("abcdefgh", 7, 12), "gh");
    EXPECT_EQ(fieldColumns("abc", 5, 9), "");
}

}  // namespace
}  // namespace vestrin
