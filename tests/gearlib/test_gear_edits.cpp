// The gear parameter prompts: texts, ranges with both ends included, refusal
// and the "Incorrect Data Entry" box.
#include "gear_edits.h"
#include "numtext.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class GearPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The number settings are global, so each test starts from "." as the decimal mark and ","
        // as the thousands separator; the default prompt therefore shows 100000 as "100,000".
        platform::numberSettings() = {".", ","};
        lib.gCurrentAircraft = 5;
        // The gross-load range comes from this library record of the current aircraft, not from
        // gGrossWeight: 100000 gives 10,000 to 1,000,000.
        lib.gACGrossWeight[5] = 100000.0f;
        gear.gGrossWeight = 100000;
        gear.gPctOnMain = 95;
        gear.gMainGears = 2;
        gear.gTirePressure = 200;
        gear.gWheelCount = 2;
        // Wheel 2 is the one the wheel prompts are given, so its -13 shows as "-13.00 inches" in
        // the Y prompt.
        gear.gGearX[2] = 12.5;
        gear.gGearY[2] = -13;
    }
    // The edit functions reach the world state and the scripted boxes only through this bundle,
    // which is built from the fixture's members.
    modGearEdit::GearPromptPorts ports() { return {world, box, input}; }

    AircraftLibrary lib;
    CurrentGear gear;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    platform::ScriptedInputBox input;
};

TEST_F(GearPromptTest, GrossLoadPromptShowsStoredWeightAndFactorRange)
{
    // Each script entry is the answer the input box returns, taken in order.
    input.script = {"9999"};
    // The flag starts at 1 to show that a refusal clears it rather than leaving it alone.
    int16_t flag = 1;
    modGearEdit::EditGrossLoad(flag, gear, lib, ports());
    EXPECT_FALSE(flag);
    EXPECT_EQ(gear.gGrossWeight, 100000);

    ASSERT_EQ(input.asked.size(), 1u);
    EXPECT_EQ(input.asked[0].title, "Changing Aircraft Gross Load");
    EXPECT_EQ(platform::splitCrLf(input.asked[0].prompt),
              (Lines{"The default value of gross load for", "this aircraft is 100,000 lbs.", "",
                     "Enter a new value in the range:", "", "10,000 to 1,000,000 lbs.", "",
                     "Click Cancel at any time to retain the old value."}));
    ASSERT_EQ(box.shown.size(), 1u);
    // A range refusal has an empty title, unlike the not-a-number box, which is titled "Incorrect
    // Data Entry".
    EXPECT_EQ(box.shown[0].title, "");
    EXPECT_EQ(box.shown[0].lines,
              (Lines{"Gross load cannot be less than 0.10 x 100,000.", "or greater than 10.00 x 100,000.", "",
                     "The old value has been retained."}));
}

// With the library at 200000 the range is 20,000 to 2,000,000, so 2000000 is accepted at its
// inclusive top; a range taken from the current 500 would have refused it.
TEST_F(GearPromptTest, GrossLoadRangeFollowsTheLibraryRecordNotTheCurrentValue)
{
    gear.gGrossWeight = 500;
    lib.gACGrossWeight[5] = 200000.0f;
    input.script = {"2000000"};
    int16_t flag = 0;
    modGearEdit::EditGrossLoad(flag, gear, lib, ports());
    EXPECT_TRUE(flag);
    EXPECT_EQ(gear.gGrossWeight, 2000000);
}

// Each case pairs a prompt, adapted to one common signature, with a reader for the field that
// prompt changes.
struct RangeCase {
    const char* name;
    std::function<void(int16_t&, CurrentGear&, modGearEdit::GearPromptPorts, const AircraftLibrary&)> edit;
    std::function<double(const CurrentGear&)> target;
    const char* answer;
    bool accepted;
};

TEST_F(GearPromptTest, BothRangeEndsAreAcceptedAndValuesJustOutsideRefused)
{
    using namespace modGearEdit;
    // Only the gross-load prompt uses the library; the other adapters ignore it.
    auto gross = [](int16_t& f, CurrentGear& g, GearPromptPorts p, const AircraftLibrary& l) { EditGrossLoad(f, g, l, p); };
    auto pct = [](int16_t& f, CurrentGear& g, GearPromptPorts p, const AircraftLibrary&) { EditPctOnMainGears(f, g, p); };
    auto gears = [](int16_t& f, CurrentGear& g, GearPromptPorts p, const AircraftLibrary&) { EditMainGearCount(f, g, p); };
    auto tire = [](int16_t& f, CurrentGear& g, GearPromptPorts p, const AircraftLibrary&) { EditTirePressure(f, g, p); };
    auto wx = [](int16_t& f, CurrentGear& g, GearPromptPorts p, const AircraftLibrary&) { EditSelectedWheelX(f, g, 2, p); };
    // The ends are inclusive: gross 10000 and 1000000 from the 100000 record, percent 5 and 100,
    // tire 50 and 400, and wheel X -1000. The gear count keeps 2.5 as typed, and 17 is refused.
    const std::vector<RangeCase> cases = {
        {"gross G/10", gross, [](const CurrentGear& g) { return g.gGrossWeight; }, "10000", true},
        {"gross 10 G", gross, [](const CurrentGear& g) { return g.gGrossWeight; }, "1000000", true},
        {"gross below G/10", gross, [](const CurrentGear& g) { return g.gGrossWeight; }, "9999.99", false},
        {"pct 5", pct, [](const CurrentGear& g) { return g.gPctOnMain; }, "5", true},
        {"pct 100", pct, [](const CurrentGear& g) { return g.gPctOnMain; }, "100", true},
        {"pct 4.99", pct, [](const CurrentGear& g) { return g.gPctOnMain; }, "4.99", false},
        {"gears 2.5 stored unrounded", gears, [](const CurrentGear& g) { return g.gMainGears; }, "2.5", true},
        {"gears 17", gears, [](const CurrentGear& g) { return g.gMainGears; }, "17", false},
        {"tire 50", tire, [](const CurrentGear& g) { return g.gTirePressure; }, "50", true},
        {"tire 400", tire, [](const CurrentGear& g) { return g.gTirePressure; }, "400", true},
        {"tire 49", tire, [](const CurrentGear& g) { return g.gTirePressure; }, "49", false},
        {"wheel x -1000", wx, [](const CurrentGear& g) { return g.gGearX[2]; }, "-1000", true},
        {"wheel x 1000.5", wx, [](const CurrentGear& g) { return g.gGearX[2]; }, "1000.5", false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases change the gear, so the fixture values are restored before each one; SetUp does
        // not empty box.shown, so that is done by hand.
        SetUp();
        box.shown.clear();
        input.script = {c.answer};
        const double before = c.target(gear);
        // The flag starts opposite to the expected result, so the check proves the edit wrote it.
        int16_t flag = !c.accepted;
        c.edit(flag, gear, ports(), lib);
        EXPECT_EQ(bool(flag), c.accepted);
        // An accepted answer is stored exactly as parsed, for example "2.5" becomes 2.5; a refused
        // one leaves the earlier value.
        EXPECT_EQ(c.target(gear), c.accepted ? std::stod(c.answer) : before);
        EXPECT_EQ(box.shown.size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(GearPromptTest, RefusalTextsOfThePercentAndWheelPrompts)
{
    input.script = {"4.99"};
    int16_t flag = 0;
    modGearEdit::EditPctOnMainGears(flag, gear, ports());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines[0], "Percent gross weight cannot be less than 5.00");
    EXPECT_EQ(box.shown[0].lines[1], "or greater than 100.00.");
    EXPECT_EQ(platform::splitCrLf(input.asked[0].prompt)[1],
              "all of the main gears for this aircraft is 95.00.");
    // The prompt range uses two decimals.
    EXPECT_EQ(platform::splitCrLf(input.asked[0].prompt)[5], "5.00 to 100.00.");

    // "2000" lies outside -1000..1000; this second refusal appends a box, so it is read at index
    // 1.
    input.script = {"2000"};
    modGearEdit::EditSelectedWheelY(flag, gear, 2, ports());
    EXPECT_EQ(input.asked[1].title, "Changing Selected Wheel Y");
    EXPECT_EQ(platform::splitCrLf(input.asked[1].prompt)[1], "of the selected wheel is -13.00 inches.");
    EXPECT_EQ(platform::splitCrLf(input.asked[1].prompt)[5], "-1,000 to 1,000.");
    // Refusal texts give three decimals without grouping, while the prompt range above uses
    // thousands separators.
    EXPECT_EQ(box.shown[1].lines[0], "Y coordinates cannot be less than -1000.000");
    EXPECT_EQ(box.shown[1].lines[1], "or greater than 1000.000.");
}

TEST_F(GearPromptTest, NotANumberAndEmptyAnswerChangeNothing)
{
    input.script = {"abc"};
    int16_t flag = 1;
    modGearEdit::EditTirePressure(flag, gear, ports());
    EXPECT_FALSE(flag);
    EXPECT_EQ(gear.gTirePressure, 200);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Incorrect Data Entry");
    EXPECT_EQ(box.shown[0].lines, (Lines{"abc was entered.", "It is not a valid number.", "", "Please retry."}));

    // A cancel clears the flag but adds no box, so one box is still recorded.
    input.script = {}; // Cancel
    flag = 1;
    modGearEdit::EditTirePressure(flag, gear, ports());
    EXPECT_FALSE(flag);
    EXPECT_EQ(box.shown.size(), 1u);
}

TEST_F(GearPromptTest, ThousandsSeparatorFollowsTheUserSettings)
{
    // Swapping the settings makes "," the decimal mark and "." the thousands separator; the
    // refused "abc" only serves to capture the prompt.
    platform::numberSettings() = {",", "."};
    input.script = {"abc"};
    int16_t flag = 0;
    modGearEdit::EditGrossLoad(flag, gear, lib, ports());
    EXPECT_EQ(platform::splitCrLf(input.asked[0].prompt)[5], "10.000 to 1.000.000 lbs.");
    // "25,5" is read with the swapped settings as 25.5.
    input.script = {"25,5"};
    modGearEdit::EditPctOnMainGears(flag, gear, ports());
    EXPECT_TRUE(flag);
    EXPECT_EQ(gear.gPctOnMain, 25.5);
    // The settings are global, so the default is put back for whatever runs next.
    platform::numberSettings() = {".", ","};
}

} // namespace
