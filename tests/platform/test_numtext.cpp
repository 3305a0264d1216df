/*
 * Checks the platform layer's number texts: generalText and bareForm for floats, doubles, integers
 * and non-finite values, formatMask with masks built from 0, #, point and comma, and parseNumber,
 * isNumeric and parseFieldNumber for reading. numberSettings() returns the separators by
 * reference, and the formatting and parsing depend on them. So the mask and parse fixtures derive
 * from NumberSettingsTest, which copies the settings before a test, fixes point decimal and comma
 * thousands, and assigns the copy back afterwards. A test may then call use() freely without
 * changing what later tests see.
 */
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Pins the number settings a test relies on and restores them afterwards.
class NumberSettingsTest : public ::testing::Test {
protected:
    // The copy is taken before use() changes anything, so TearDown restores the caller's settings
    // and not the fixed pair. The pair set here is the one the plain mask and parse rows are
    // written for.
    void SetUp() override
    {
        saved_ = numberSettings();
        use(".", ",");
    }
    // One whole-struct assignment undoes every use() call made in the test, including the repeated
    // calls inside a row loop.
    void TearDown() override { numberSettings() = saved_; }
    // Both fields are written on every call, so a row loop that calls use() for each row never
    // carries one row's separator into the next.
    static void use(const std::string& decimal, const std::string& thousands)
    {
        numberSettings().decimal = decimal;
        numberSettings().thousands = thousands;
    }

private:
    // Valid only between SetUp and TearDown.
    NumberSettings saved_;
};

// bare keeps a sign column and ends with a space: 31 gives " 31 ", and -14 gives "-14 ", with the
// minus taking the place of the leading space.
struct FloatCase {
    float value;
    const char* general;
    const char* bare;
};

// Floats print with at most seven significant digits and no exponent. 12345678.0f becomes
// "12345680", 8388607.5f rounds up to "8388608", 123456.78f becomes "123456.8", and -0.0f loses
// its sign.
TEST(GeneralAndBareForm, SinglePrecisionValues)
{
    const std::vector<FloatCase> cases = {
        {4000000.0f, "4000000", " 4000000 "},
        {0.15f, "0.15", " 0.15 "},
        {18.75f, "18.75", " 18.75 "},
        {0.2f, "0.2", " 0.2 "},
        {15000.0f, "15000", " 15000 "},
        {-14.0f, "-14", "-14 "},
        {0.0f, "0", " 0 "},
        {-0.0f, "0", " 0 "},
        {300.0f / 30.0f, "10", " 10 "},
        {300.0f / 40.0f, "7.5", " 7.5 "},
        {300.0f / 7.0f, "42.85714", " 42.85714 "},
        {1.0f / 3.0f, "0.3333333", " 0.3333333 "},
        {0.001f, "0.001", " 0.001 "},
        {1e-5f, "0.00001", " 0.00001 "},
        {12345678.0f, "12345680", " 12345680 "},
        // 2^-11 = 0.00048828125 exactly: a tie at the seventh digit goes away from zero.
        {0.00048828125f, "0.0004882813", " 0.0004882813 "},
        {-0.00048828125f, "-0.0004882813", "-0.0004882813 "},
        // 0.1f is 0.100000001490116...: seven digits hide the binary tail.
        {0.1f, "0.1", " 0.1 "},
        {1.2f, "1.2", " 1.2 "},
        {123456.78f, "123456.8", " 123456.8 "},
        {8388607.5f, "8388608", " 8388608 "},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(generalText(c.value), c.general);
        EXPECT_EQ(bareForm(c.value), c.bare);
    }
}

struct DoubleCase {
    double value;
    const char* general;
    const char* bare;
};

// Doubles get fifteen significant digits. 1/3 shows fifteen threes, 0.9999999999999999 rounds to
// "1", and 1e15 still prints in full rather than with an exponent.
TEST(GeneralAndBareForm, DoublePrecisionValues)
{
    const std::vector<DoubleCase> cases = {
        {0.1, "0.1", " 0.1 "},
        {1.0 / 3.0, "0.333333333333333", " 0.333333333333333 "},
        {100000.0, "100000", " 100000 "},
        {-3.25, "-3.25", "-3.25 "},
        {0.9999999999999999, "1", " 1 "},
        {1e15, "1000000000000000", " 1000000000000000 "},
        // The float 0.1 widened to double shows its binary tail at 15 digits.
        {static_cast<double>(0.1f), "0.100000001490116", " 0.100000001490116 "},
        {123.456, "123.456", " 123.456 "},
        {0.0, "0", " 0 "},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(generalText(c.value), c.general);
        EXPECT_EQ(bareForm(c.value), c.bare);
    }
}

// bareForm of -Inf keeps the same trailing space that negative numbers get.
TEST(GeneralAndBareForm, NonFiniteValues)
{
    EXPECT_EQ(generalText(std::nan("")), "NaN");
    EXPECT_EQ(generalText(-INFINITY), "-Inf");
    EXPECT_EQ(generalText(static_cast<float>(INFINITY)), "Inf");
    EXPECT_EQ(bareForm(-INFINITY), "-Inf ");
}

// The int16 extremes show that bareForm takes the full range, with INT16_MIN putting its minus in
// the sign column.
TEST(BareForm, SixteenBitIntegers)
{
    const std::vector<std::pair<int16_t, const char*>> cases = {
        {31, " 31 "}, {0, " 0 "}, {-14, "-14 "}, {20, " 20 "},
        {INT16_MAX, " 32767 "}, {INT16_MIN, "-32768 "},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(bareForm(v), text) << v;
}

// 32768 lies one past the int16 range, so this exercises the wider integer overload.
TEST(BareForm, WideIntegers)
{
    EXPECT_EQ(bareForm(int32_t{32768}), " 32768 ");
    EXPECT_EQ(bareForm(INT32_MIN), "-2147483648 ");
}

struct MaskCase {
    double value;
    const char* mask;
    const char* text;
};

// Inherits the saving and restoring, so the rows below may assume point decimal and comma
// thousands.
class MaskTest : public NumberSettingsTest {};

// A 0 position forces a digit and a # position shows one only when needed. That is why "#,###,###"
// gives "" for 0 and 0.4, while "#,###,##0" gives "0". Integer digits beyond the mask's positions
// still print: 1234.5 under "##0.000" gives "1234.500", and 999.9996 carries to "1000.000". Exact
// halves go away from zero (2.5 gives "3", -2.5 gives "-3"). -0.0004 rounds to zero and prints
// unsigned.
TEST_F(MaskTest, MasksWithPointAndComma)
{
    const std::vector<MaskCase> cases = {
        {15.0, "##0.000", "15.000"},
        {-3.25, "##0.000", "-3.250"},
        {1234.5, "##0.000", "1234.500"},
        {999.9996, "##0.000", "1000.000"},
        {1.0, "0.000", "1.000"},
        {1.2, "0.000", "1.200"},
        {1.0005, "0.000", "1.000"}, // held as 1.000499999...
        {-0.0004, "0.000", "0.000"},
        {0.0, "#0.00", "0.00"},
        {90.0, "#0.00", "90.00"},
        {0.1, "#0.00", "0.10"},
        {100000.0, "######0.0", "100000.0"},
        {9.0, "0", "9"},
        {0.0, "0", "0"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {2.675, "0.00", "2.67"},    // held as 2.674999...
        {14.0625, "0.000", "14.063"}, // exact ties go away from zero
        {-14.0625, "0.000", "-14.063"},
        {0.125, "0.00", "0.13"},
        {1.0000000000000002, "0", "1"},
        {0.49999999999999994, "0", "0"},
        {0.1, "0.00", "0.10"},
        {63.333332, "0.00", "63.33"},
        {10.0, "0.00", "10.00"},
        {12.0, "0.0", "12.0"},
        {0.05, "0.0", "0.1"},
        {-0.05, "0.0", "-0.1"},
        {0.5, "#,##0.00", "0.50"},
        {5.0, "#,##0.00", "5.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.0, "#,###,###", ""},
        {0.4, "#,###,###", ""},
        {100000.0, "#,###,###", "100,000"},
        {10000.0, "#,###,##0", "10,000"},
        {1000000.0, "#,###,##0", "1,000,000"},
        {999.5, "#,###,##0", "1,000"},
        {12345678.0, "#,###,##0", "12,345,678"},
        {0.0, "#,###,##0", "0"},
        {1234567.891, "#,###,##0.00", "1,234,567.89"},
        {100.0, "#,###,##0.00", "100.00"},
    };
    // The trace names the mask and the value, so a failing row identifies itself.
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + generalText(c.value));
        EXPECT_EQ(formatMask(c.value, c.mask), c.text);
    }
}

// The mask's point and comma stand for the user's decimal and thousands separators. For example,
// with "," and ".", 1234567.891 under "#,###,##0.00" gives "1.234.567,89". A separator of more
// than one byte is inserted whole.
TEST_F(MaskTest, UserSeparatorsReplacePointAndComma)
{
    struct Row {
        const char* decimal;
        const char* thousands;
        double value;
        const char* mask;
        const char* text;
    };
    const std::vector<Row> rows = {
        {",", ".", 100000.0, "#,###,##0", "100.000"},
        {",", ".", 0.5, "#,##0.00", "0,50"},
        {",", ".", 1234567.891, "#,###,##0.00", "1.234.567,89"},
        {",", ".", -3.25, "##0.000", "-3,250"},
        {",", "\xC2\xA0", 10000.0, "#,###,##0", "10\xC2\xA0" "000"},
        {".", "'", 1000000.0, "#,###,###", "1'000'000"},
    };
    for (const Row& r : rows) {
        use(r.decimal, r.thousands);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(formatMask(r.value, r.mask), r.text);
    }
}

// Floats are rounded from their exact binary value, not from a seven-digit text.
// -57.0004997253418f lies below the tie and gives "-57.000", whereas rounding the text "-57.00050"
// would give "-57.001". The float and its widened double must agree, and the integer overload must
// print plain digits.
TEST_F(MaskTest, SingleAndIntegerValuesRoundTheirExactValueOnce)
{
    struct Row {
        float value;
        const char* mask;
        const char* text;
    };
    // Seven-digit texts of these floats sit on a tie ("-57.00050", "39078.95",
    // "2.675") and would round the other way.
    const std::vector<Row> rows = {
        {-57.0004997253418f, "##0.000", "-57.000"},
        {39078.94921875f, "######0.0", "39078.9"},
        {2.675f, "0.00", "2.67"},
        {14.0625f, "##0.000", "14.063"},
        {-13.5f, "0.000", "-13.500"},
        {1.2f, "0.000", "1.200"},
        {-3.25f, "##0.000", "-3.250"},
        {95.5f, "0.000", "95.500"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(formatMask(r.value, r.mask), r.text);
        EXPECT_EQ(formatMask(static_cast<double>(r.value), r.mask), r.text);
    }
    EXPECT_EQ(formatMask(200, "0"), "200");
    EXPECT_EQ(formatMask(-5, "0"), "-5");
    EXPECT_EQ(formatMask(9, "0"), "9");
}

// Passing kPointDecimal keeps point and comma even though the user has swapped them. The last
// line, without it, shows the user settings applied again.
TEST_F(MaskTest, ExplicitSeparatorsIgnoreTheUserSettings)
{
    use(",", ".");
    EXPECT_EQ(formatMask(-3.25f, "##0.000", kPointDecimal), "-3.250");
    EXPECT_EQ(formatMask(100000.0, "######0.0", kPointDecimal), "100000.0");
    EXPECT_EQ(formatMask(1234567.0, "#,###,##0", kPointDecimal), "1,234,567");
    EXPECT_EQ(formatMask(2, "0", kPointDecimal), "2");
    EXPECT_EQ(formatMask(-3.25f, "##0.000"), "-3,250");
}

// An empty mask or any character outside the mask alphabet throws instead of producing text.
TEST_F(MaskTest, UnknownMaskCharactersAreRejected)
{
    EXPECT_THROW(formatMask(1.0, "0.0x"), std::invalid_argument);
    EXPECT_THROW(formatMask(1.0, "abc"), std::invalid_argument);
    EXPECT_THROW(formatMask(1.0, ""), std::invalid_argument);
}

// An empty value means the text must be rejected.
struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class ParseTest : public NumberSettingsTest {
protected:
    // isNumeric must agree with parseNumber on every row. ASSERT on presence returns from check
    // before an empty optional could be dereferenced, and this skips the remaining rows.
    // EXPECT_DOUBLE_EQ tolerates a few ULPs, so "4.99" need not match bit for bit.
    void check(const std::vector<ParseCase>& cases)
    {
        for (const ParseCase& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\"");
            std::optional<double> got = parseNumber(c.text);
            EXPECT_EQ(isNumeric(c.text), c.value.has_value());
            ASSERT_EQ(got.has_value(), c.value.has_value());
            if (c.value) {
                EXPECT_DOUBLE_EQ(*got, *c.value);
            }
        }
    }
};

// Leading and trailing blanks and tabs are skipped, but inner spaces are refused. Comma groups are
// not checked for width ("1,5" reads as 15), yet a comma at either end or a doubled comma is
// refused. Underflow reads as 0, while overflow (1e400) is rejected.
TEST_F(ParseTest, PointDecimalAndCommaThousands)
{
    check({
        {"12", 12.0},
        {"  12 ", 12.0},
        {"\t7\t", 7.0},
        {"+5", 5.0},
        {"-3.5", -3.5},
        {"2.5", 2.5},
        {"1,000", 1000.0},
        {"100,000", 100000.0},
        {"1,000.5", 1000.5},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"-2E+2", -200.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"00012", 12.0},
        {"0", 0.0},
        {"4.99", 4.99},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {",5", std::nullopt},
        {"5,", std::nullopt},
        {"1,,000", std::nullopt},
        {"1 000", std::nullopt},
        {"1,5", 15.0},
        {"--1", std::nullopt},
        {"1e400", std::nullopt},
    });
}

// With the separators swapped, "1.5" reads as 15 because the point is now a thousands separator.
TEST_F(ParseTest, CommaDecimalAndPointThousands)
{
    use(",", ".");
    check({
        {"1,5", 1.5},
        {"1.000", 1000.0},
        {"1.000,25", 1000.25},
        {"3,25E1", 32.5},
        {"-0,5", -0.5},
        {"1.5", 15.0},
        {"1,5,0", std::nullopt},
        {"abc", std::nullopt},
    });
}

// parseFieldNumber reads point decimal regardless of the settings, and a comma is refused rather
// than taken as grouping.
TEST_F(ParseTest, EntryFieldsReadPointDecimalWhateverTheSettings)
{
    use(",", ".");
    const std::vector<ParseCase> cases = {
        {"0.375", 0.375}, {"30", 30.0}, {" 1.0 ", 1.0}, {"-2.5", -2.5}, {"1e2", 100.0},
        {"1,5", std::nullopt}, {"1.000,5", std::nullopt}, {"", std::nullopt},
        {".", std::nullopt}, {"abc", std::nullopt}, {"3.", 3.0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> got = parseFieldNumber(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value);
        }
    }
}

// A plain TEST, so the settings are saved and restored by hand. Each listed float goes through
// generalText and parseNumber and must cast back to the identical float.
TEST(FormsRoundTrip, GeneralTextReadsBackToTheSameSingle)
{
    NumberSettings saved = numberSettings();
    numberSettings() = NumberSettings{".", ","};
    // Seven digits name every value an entry field can have been given.
    for (float v : {0.15f, 18.75f, 4000000.0f, 0.35f, 75000.0f, 12.5f, 0.001f, 7.5f}) {
        std::optional<double> back = parseNumber(generalText(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(static_cast<float>(*back), v);
    }
    numberSettings() = saved;
}

} // namespace
