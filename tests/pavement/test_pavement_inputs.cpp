// The keys the number boxes take, the bounds of the slab size, gear angle,
// gear offset and joint stiffness boxes, and how their texts read as numbers.
#include "pavement_inputs.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;

namespace {

// One row of the FieldNumber table. The name labels the case in test output through PrintTo and
// CaseName. The text is what the box holds. The value is the expected reading, or nullopt when the
// text does not read as a number.
struct FieldCase {
    const char* name;
    const char* text;
    std::optional<float> value;
};

// Google Test finds this overload through argument-dependent lookup in the same namespace, so a
// failing row prints its name instead of a byte dump of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldNumberTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNumberTable, ReadsTheText)
{
    // Comparing optionals checks two things at once: a readable text must give exactly the value,
    // and an unreadable one must give nullopt, since nullopt equals only nullopt.
    EXPECT_EQ(pavement::FieldNumber(GetParam().text), GetParam().value);
}

// Blanks around a number are accepted. A lone point, empty text, a second point and a comma
// grouping all read as no number. So does 1e39, which exceeds the largest float, so the reading
// fails rather than giving infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldNumberTable,
    ::testing::Values(FieldCase{"decimal", "18.75", 18.75f}, FieldCase{"negative", "-150", -150.0f},
                      FieldCase{"blanks around", " 25 ", 25.0f},
                      FieldCase{"point alone", ".", std::nullopt},
                      FieldCase{"empty", "", std::nullopt},
                      FieldCase{"two points", "1.2.3", std::nullopt},
                      FieldCase{"grouping is no number", "1,000", std::nullopt},
                      FieldCase{"beyond single precision", "1e39", std::nullopt}),
    CaseName());

// One row of the slab size and gear angle tables. The texts field lists, in order, each text the
// box is set to. An empty list means the typed text stands as it is.
struct CorrectionCase {
    const char* name;
    const char* text;
    float held; // the value the box held when it got the focus
    Texts texts;
};

void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class SlabSizeTable : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(SlabSizeTable, TextsTheBoxIsSetTo)
{
    const CorrectionCase& c = GetParam();
    // The << c.name adds the row name to the failure message, on top of the PrintTo label of the
    // parameter.
    EXPECT_EQ(pavement::SlabSizeCorrections(c.text, c.held), c.texts) << c.name;
}

// Both bounds are inclusive: 12.5 and 75 stand, 10 becomes 12.5 and 80 becomes 75. Empty or
// unreadable text falls back to the held size. If that held size is itself out of bounds, the box
// is set twice, first to the held size and then to the bound. For example, "1.2." with 500 held
// gives "500" then "75".
INSTANTIATE_TEST_SUITE_P(
    Bounds, SlabSizeTable,
    ::testing::Values(
        CorrectionCase{"above 75", "80", 25, {"75"}},
        CorrectionCase{"exactly 75", "75", 25, {}},
        CorrectionCase{"below 12.5", "10", 25, {"12.5"}},
        CorrectionCase{"exactly 12.5", "12.5", 25, {}},
        CorrectionCase{"within", "18.75", 25, {}},
        CorrectionCase{"point alone takes the held size", ".", 25, {"25"}},
        CorrectionCase{"empty takes the held size", "", 18.75f, {"18.75"}},
        CorrectionCase{"held size above 75 is bounded after it", "1.2.", 500, {"500", "75"}},
        CorrectionCase{"held size below 12.5 is bounded after it", ".", 5, {"5", "12.5"}}),
    CaseName());

class GearAngleTable : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(GearAngleTable, TextsTheBoxIsSetTo)
{
    const CorrectionCase& c = GetParam();
    EXPECT_EQ(pavement::GearAngleCorrections(c.text, c.held), c.texts) << c.name;
}

// The angle is kept within 0 to 90, both inclusive. Unlike the slab size, empty text becomes "0"
// instead of the held angle, while "." and other unreadable texts take the held angle. A held 120
// is first shown and then bounded to "90".
INSTANTIATE_TEST_SUITE_P(
    Bounds, GearAngleTable,
    ::testing::Values(CorrectionCase{"above 90", "95", 95, {"90"}},
                      CorrectionCase{"exactly 90", "90", 90, {}},
                      CorrectionCase{"below 0", "-5", 0, {"0"}},
                      CorrectionCase{"within", "45", 45, {}},
                      CorrectionCase{"empty becomes 0", "", 30, {"0"}},
                      CorrectionCase{"point alone takes the held angle", ".", 30, {"30"}},
                      CorrectionCase{"no number takes the held angle", "1.2.", 30, {"30"}},
                      CorrectionCase{"held angle above 90 is bounded after it", ".5.", 120,
                                     {"120", "90"}}),
    CaseName());

// The reading here is unbounded ("95" gives 95). Both "" and "." read as 0, whereas
// GearAngleCorrections gives "." the held angle. Only a text with no reading at all, such as
// "1.2.", keeps the held angle.
TEST(TypedGearAngle, EmptyAndPointReadAsZeroOtherTextsKeepTheAngle)
{
    EXPECT_EQ(pavement::TypedGearAngle("", 45), 0.0f);
    EXPECT_EQ(pavement::TypedGearAngle(".", 45), 0.0f);
    EXPECT_EQ(pavement::TypedGearAngle("9", 45), 9.0f);
    EXPECT_EQ(pavement::TypedGearAngle("95", 9), 95.0f);
    EXPECT_EQ(pavement::TypedGearAngle("1.2.", 45), 45.0f);
}

// Both ends of 0 to 90 redraw, and values just outside either end do not.
TEST(TypedGearAngle, RedrawsFromZeroToNinetyOnly)
{
    EXPECT_TRUE(pavement::TypedAngleRedraws(0));
    EXPECT_TRUE(pavement::TypedAngleRedraws(90));
    EXPECT_FALSE(pavement::TypedAngleRedraws(95));
    EXPECT_FALSE(pavement::TypedAngleRedraws(-1));
}

// Calling 45 and then 0 shows that the flag follows each call. It is true exactly when the stored
// angle is 0, not merely on the first call.
TEST(SetGearAngle, GearIsParallelExactlyAtZero)
{
    PavementModel pm;
    pavement::SetGearAngle(pm, 45);
    EXPECT_EQ(pm.GearAngle, 45.0f);
    EXPECT_FALSE(pm.GearParallel);
    pavement::SetGearAngle(pm, 0);
    EXPECT_TRUE(pm.GearParallel);
}

using pavement::OffsetBox;
using pavement::OffsetEvent;

// One row of the gear offset table. The box field picks whether the X or Y model fields are used,
// and event picks Enter, LostFocus or Click. The shown, offset, maxAfter and logical fields are
// the expected returned text, XCoord/YCoord, MaxXOffset/MaxYOffset and
// LogicalXOffset/LogicalYOffset. Rows with one more number override held.
struct OffsetCase {
    const char* name;
    OffsetBox box;
    OffsetEvent event;
    float maxBefore; // MaxXOffset or MaxYOffset before the event
    const char* text;
    // After the event:
    const char* shown;
    float offset;
    float maxAfter;
    bool logical;
    float held = 40; // the offset the box held when it got the focus
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class GearOffsetTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(GearOffsetTable, BoundsTextAndOffset)
{
    const OffsetCase& c = GetParam();
    PavementModel pm;
    // Conditional lvalues let one row type drive either box. Each check below reads and writes
    // only the chosen box's fields.
    const bool x = c.box == OffsetBox::X;
    (x ? pm.MaxXOffset : pm.MaxYOffset) = c.maxBefore;
    (x ? pm.XCoord : pm.YCoord) = 7; // the last offset read, since the box got the focus
    // EnterGearOffset returns the text the box should show and writes the bounded offset, maximum
    // and logical flag into the model.
    EXPECT_EQ(pavement::EnterGearOffset(pm, c.box, c.event, c.text, c.held), c.shown);
    EXPECT_EQ(x ? pm.XCoord : pm.YCoord, c.offset);
    EXPECT_EQ(x ? pm.MaxXOffset : pm.MaxYOffset, c.maxAfter);
    EXPECT_EQ(x ? pm.LogicalXOffset : pm.LogicalYOffset, c.logical);
    // The other box's values stay.
    EXPECT_EQ(x ? pm.YCoord : pm.XCoord, 0.0f);
    EXPECT_EQ(x ? pm.MaxYOffset : pm.MaxXOffset, 0.0f);
    EXPECT_FALSE(x ? pm.LogicalYOffset : pm.LogicalXOffset);
}

// Offsets are bounded to ±150, so "-200" shows "-150". A Click sets the maximum from 0 to 150,
// while Enter and LostFocus leave it unchanged. Bounding at 150 happens even with the maximum
// still at 0. The logical flag is set only on LostFocus, and only for a magnitude above one lying
// between 0.0005 and 0.002. Unreadable texts ("-", "", ".", "1-2") take the held offset, which is
// then bounded: a held -200 gives -150.
INSTANTIATE_TEST_SUITE_P(
    Bounds, GearOffsetTable,
    ::testing::Values(
        OffsetCase{"x -200 Enter", OffsetBox::X, OffsetEvent::Enter, 0, "-200", "-150", -150, 0,
                   false},
        OffsetCase{"x 200 left", OffsetBox::X, OffsetEvent::LostFocus, 0, "200", "150", 150, 0,
                   true},
        OffsetCase{"x 0.0005 left is no offset", OffsetBox::X, OffsetEvent::LostFocus, 0,
                   "0.0005", "0.0005", 0.0005f, 0, false},
        OffsetCase{"x 0.002 left is an offset", OffsetBox::X, OffsetEvent::LostFocus, 0,
                   "-0.002", "-0.002", -0.002f, 0, true},
        OffsetCase{"x 30 click sets the extra bound", OffsetBox::X, OffsetEvent::Click, 0, "30",
                   "30", 30, 150, false},
        OffsetCase{"x 160 click", OffsetBox::X, OffsetEvent::Click, 0, "160", "150", 150, 150,
                   false},
        OffsetCase{"x minus alone takes the held offset", OffsetBox::X, OffsetEvent::LostFocus, 0,
                   "-", "40", 40, 0, true},
        OffsetCase{"x empty on Enter takes the held offset", OffsetBox::X, OffsetEvent::Enter, 0,
                   "", "40", 40, 0, false},
        OffsetCase{"x empty left with no offset held", OffsetBox::X, OffsetEvent::LostFocus, 0, "",
                   "0", 0, 0, false, 0},
        OffsetCase{"x held offset goes through the bounds", OffsetBox::X, OffsetEvent::Click, 0,
                   ".", "-150", -150, 150, false, -200},
        OffsetCase{"y -200 Enter", OffsetBox::Y, OffsetEvent::Enter, 0, "-200", "-150", -150, 0,
                   false},
        OffsetCase{"y 300 click", OffsetBox::Y, OffsetEvent::Click, 0, "300", "150", 150, 150,
                   false},
        OffsetCase{"y 30 never clicked keeps 30", OffsetBox::Y, OffsetEvent::LostFocus, 0, "30",
                   "30", 30, 0, true},
        OffsetCase{"y 300 never clicked, Enter", OffsetBox::Y, OffsetEvent::Enter, 0, "300",
                   "150", 150, 0, false},
        OffsetCase{"y 30 after a click, left", OffsetBox::Y, OffsetEvent::LostFocus, 150, "30",
                   "30", 30, 150, true},
        OffsetCase{"y 1-2 takes the held offset", OffsetBox::Y, OffsetEvent::LostFocus, 150, "1-2",
                   "40", 40, 150, true},
        OffsetCase{"y held offset goes through the bounds", OffsetBox::Y, OffsetEvent::LostFocus,
                   150, "", "150", 150, 150, true, 160}),
    CaseName());

// One key row. The filters return the key itself to let it through and 0 to drop it.
struct KeyCase {
    const char* name;
    int key;
    bool numberBox; // NumberBoxKey lets it through
    bool offsetBox; // OffsetBoxKey lets it through
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BoxKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BoxKeyTable, KeyPassesOrIsDropped)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(pavement::NumberBoxKey(c.key), c.numberBox ? c.key : 0);
    EXPECT_EQ(pavement::OffsetBoxKey(c.key), c.offsetBox ? c.key : 0);
}

// Number boxes take only digits, backspace (8) and the point. Offset boxes also take minus and
// Enter (13). The characters '/' and ':' sit just outside '0' to '9', which checks both ends of
// the digit range. An exponent, plus, comma or blank can't be typed in either box.
INSTANTIATE_TEST_SUITE_P(
    Keys, BoxKeyTable,
    ::testing::Values(KeyCase{"digit 0", '0', true, true}, KeyCase{"digit 9", '9', true, true},
                      KeyCase{"backspace", 8, true, true}, KeyCase{"point", '.', true, true},
                      KeyCase{"minus", '-', false, true}, KeyCase{"Enter", 13, false, true},
                      KeyCase{"comma", ',', false, false}, KeyCase{"letter", 'a', false, false},
                      KeyCase{"exponent", 'e', false, false},
                      KeyCase{"plus", '+', false, false}, KeyCase{"blank", ' ', false, false},
                      KeyCase{"slash below 0", '/', false, false},
                      KeyCase{"colon above 9", ':', false, false}),
    CaseName());

// One row of the joint stiffness table. A nullopt in shown means the typed text is left alone;
// otherwise shown is the single text the box is set to.
struct StiffnessCase {
    const char* name;
    const char* text;
    float held;
    std::optional<std::string> shown;
};

void PrintTo(const StiffnessCase& c, std::ostream* os) { *os << c.name; }

class JointStiffnessBoxTable : public ::testing::TestWithParam<StiffnessCase> {};

TEST_P(JointStiffnessBoxTable, TextTheBoxIsSetTo)
{
    const StiffnessCase& c = GetParam();
    EXPECT_EQ(pavement::JointStiffnessCorrection(c.text, c.held), c.shown);
}

// The floor is 1000, inclusive: 999.9, 0 and negatives become "1000". Unreadable text takes the
// held stiffness, printed without trailing zeros ("31234.5"). A held value below the floor goes
// straight to "1000" in one step, unlike the slab size's two-step correction.
INSTANTIATE_TEST_SUITE_P(
    Bounds, JointStiffnessBoxTable,
    ::testing::Values(StiffnessCase{"within keeps its text", "50000", 25000, std::nullopt},
                      StiffnessCase{"exactly 1000 stays", "1000", 25000, std::nullopt},
                      StiffnessCase{"just below 1000", "999.9", 25000, "1000"},
                      StiffnessCase{"zero", "0", 25000, "1000"},
                      StiffnessCase{"negative", "-5000", 25000, "1000"},
                      StiffnessCase{"empty takes the held stiffness", "", 25000, "25000"},
                      StiffnessCase{"point alone takes the held stiffness", ".", 31234.5f,
                                    "31234.5"},
                      // A dowel input can give less than the box's floor.
                      StiffnessCase{"held stiffness below 1000 becomes 1000", "1.2.", 500,
                                    "1000"}),
    CaseName());

} // namespace
