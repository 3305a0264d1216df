/*
 * Tests CheckGearChanged and CheckGearChangedBeforeClosing on a library built from an external
 * file that holds only its format line. Each test loads a built-in record into the current gear
 * through LoadGearFromLibrary, edits fields, scripts the message box's answers, and checks the
 * decision, the list-click state and the boxes shown. The checks only decide: the gear and the
 * current record index are left as they were.
 */
#include "aircraft_library.h"
#include "current_gear.h"
#include "temp_folder.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using modGearEdit::GearChangeDecision;
using modGearEdit::GearEditState;
using modGearEdit::ListClickState;
using platform::MsgResult;

// Each test gets a freshly built library on the heap; the scripted box records every box shown and
// answers from its script.
struct ChangeTest : ::testing::Test {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    GearEditState edit;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;

    void SetUp() override
    {
        // The folder and its file exist only for the build; a file with just the format line loads
        // no external aircraft and shows no box.
        TempFolder folder;
        folder.write("AircraftLibrary.Ext", "Format1\r\n");
        modGearEdit::BuildAircraftLibrary(*lib, gear, world, box, folder.path());
        ASSERT_TRUE(box.shown.empty());
    }
    // The gear as loaded from library index n.
    void load(int16_t n)
    {
        // The record index is set first, so the check compares the gear with record n.
        lib->gCurrentAircraft = n;
        modGearEdit::LoadGearFromLibrary(*lib, gear, n);
    }
    GearChangeDecision check() { return modGearEdit::CheckGearChanged(*lib, gear, edit, world, box); }
};

TEST_F(ChangeTest, EmptyGearEqualsIndexZero)
{
    // A fresh library's current aircraft is 0, and the untouched gear compares equal to it, so
    // nothing is asked.
    EXPECT_EQ(lib->gCurrentAircraft, 0);
    EXPECT_EQ(check(), GearChangeDecision::Proceed);
    EXPECT_EQ(edit.gListClickState, ListClickState::Check);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ChangeTest, UnchangedOrBelowSinglePrecisionResolutionGivesNoPrompt)
{
    load(59 + 5); // "Adv. B727-200 Option"
    const double x = gear.gGearY[2];
    const std::vector<std::function<void()>> edits = {
        [] {},
        [&] { gear.gGearY[2] = x + 10; gear.gGearY[2] = x; }, // moved back exactly
        [&] { gear.gGearY[2] = x + 1e-9; },                   // below float resolution
        [&] { gear.gGrossWeight += 0.001; },                  // 170000 in float: ulp 0.0156
        [&] { gear.gCoverages = 1; gear.gAlpha = 7; },        // not compared
    };
    // Each edit starts from a fresh load, so no edit carries into the next.
    for (size_t k = 0; k < edits.size(); ++k) {
        load(59 + 5);
        edits[k]();
        EXPECT_EQ(check(), GearChangeDecision::Proceed) << "edit " << k;
        EXPECT_EQ(edit.gListClickState, ListClickState::Check) << "edit " << k;
        EXPECT_TRUE(box.shown.empty()) << "edit " << k;
    }
}

TEST_F(ChangeTest, EachComparedFieldRaisesThePrompt)
{
    const std::vector<std::function<void()>> edits = {
        [&] { gear.gWheelCount = 3; },        [&] { gear.gGrossWeight += 1; },
        [&] { gear.gMainGears = 3; },         [&] { gear.gPctOnMain = 90; },
        [&] { gear.gTirePressure += 0.5; },   [&] { gear.gGearX[1] += 0.01; },
        [&] { gear.gGearY[2] -= 0.01; },
    };
    for (size_t k = 0; k < edits.size(); ++k) {
        load(59 + 5);
        edits[k]();
        // Boxes from the load or earlier edits are cleared, so the size check counts only this
        // edit's box; a Cancel answer gives Revert.
        box.shown.clear();
        box.script = {MsgResult::Cancel};
        EXPECT_EQ(check(), GearChangeDecision::Revert) << "edit " << k;
        ASSERT_EQ(box.shown.size(), 1u) << "edit " << k;
    }
    // Only the last edit's box is checked for its text, buttons and icon.
    const auto& b = box.shown.back();
    EXPECT_EQ(b.title, "Save Current Data?");
    EXPECT_EQ(b.lines, (std::vector<std::string>{"Data for the current gear has changed.", "",
                                                 "Do you want to save the new data?"}));
    EXPECT_EQ(b.buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(b.icon, platform::MsgIcon::None);
}

TEST_F(ChangeTest, EachAnswerGivesItsDecisionAndTheStateToCarryItOutIn)
{
    struct Row {
        MsgResult answer;
        GearChangeDecision decision;
        ListClickState state;
    };
    const std::vector<Row> rows = {
        {MsgResult::Yes, GearChangeDecision::SaveThenReload, ListClickState::NoCheck},
        {MsgResult::No, GearChangeDecision::Reload, ListClickState::NoCheck},
        {MsgResult::Cancel, GearChangeDecision::Revert, ListClickState::Ignore},
    };
    for (const Row& r : rows) {
        // Record 31 with its tire pressure set to 99 is a change that every answer meets.
        load(27 + 4);
        gear.gTirePressure = 99;
        box.script = {r.answer};
        EXPECT_EQ(check(), r.decision) << int(r.answer);
        EXPECT_EQ(edit.gListClickState, r.state) << int(r.answer);
        // The answer is also kept in world.gMsgAnswer.
        EXPECT_EQ(world.gMsgAnswer, r.answer);
        // The check decides only: the gear and the record are as they were.
        EXPECT_EQ(gear.gTirePressure, 99.0);
        EXPECT_EQ(lib->gCurrentAircraft, 27 + 4);
    }
}

TEST_F(ChangeTest, BeforeClosingEachAnswerGivesItsDecision)
{
    using modGearEdit::ClosingDecision;
    struct Row {
        bool changed;
        MsgResult answer;
        ClosingDecision decision;
    };
    const std::vector<Row> rows = {
        {false, MsgResult::Cancel, ClosingDecision::Close}, // no box to answer
        {true, MsgResult::Yes, ClosingDecision::SaveThenClose},
        {true, MsgResult::No, ClosingDecision::Close},
        {true, MsgResult::Cancel, ClosingDecision::StayOpen},
    };
    for (const Row& r : rows) {
        load(27 + 4);
        // A changed gross weight raises the box; an unchanged gear shows none and closes, whatever
        // the script holds.
        if (r.changed)
            gear.gGrossWeight = 12345;
        box.shown.clear();
        box.script = {r.answer};
        EXPECT_EQ(modGearEdit::CheckGearChangedBeforeClosing(*lib, gear, world, box), r.decision)
            << r.changed << " " << int(r.answer);
        ASSERT_EQ(box.shown.size(), r.changed ? 1u : 0u);
        // The check decides only: the gear is as it was.
        EXPECT_EQ(gear.gGrossWeight, r.changed ? 12345.0 : double(lib->gACGrossWeight[27 + 4]));
        if (!r.changed)
            continue;
        const auto& b = box.shown[0];
        EXPECT_EQ(b.title, "Save Current Data?");
        EXPECT_EQ(b.lines, (std::vector<std::string>{"Data for the current gear has changed.", "",
                                                     "Do you want to save the new data",
                                                     "before returning to windows?"}));
        EXPECT_EQ(b.buttons, platform::MsgButtons::YesNoCancel);
        EXPECT_EQ(b.icon, platform::MsgIcon::None);
        EXPECT_EQ(world.gMsgAnswer, r.answer);
    }
}

} // namespace
