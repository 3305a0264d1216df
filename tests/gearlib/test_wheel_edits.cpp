// Wheels added, moved and removed: the wheel count, the numbering of the
// other wheels, and the limits of one and 56 wheels; the editing on the plot
// that arms and carries them out.
#include "wheel_edits.h"

#include "case_name.h"
#include "numtext.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Wheels = std::vector<std::pair<double, double>>; // X, Y from wheel 1

// Builds a gear whose wheel numbers start at 1: list entry i goes to slot i + 1, and slot 0 is
// left as a default CurrentGear has it. For example, kFour gives gWheelCount 4, with wheel 1 at X
// 0, Y 20 and wheel 4 at X 3, Y 80.
CurrentGear gearWith(const Wheels& wheels)
{
    CurrentGear g;
    g.gWheelCount = int16_t(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        g.gGearX[i + 1] = wheels[i].first;
        g.gGearY[i + 1] = wheels[i].second;
    }
    return g;
}

// Reads back only wheels 1 to gWheelCount. Any slot past the count is ignored, so a comparison
// checks both the count and the order of the wheels still in use.
Wheels wheelsOf(const CurrentGear& g)
{
    Wheels w;
    for (int i = 1; i <= g.gWheelCount; ++i)
        w.emplace_back(g.gGearX[size_t(i)], g.gGearY[size_t(i)]);
    return w;
}

// X and Y differ for every wheel, so any wheel that lands in the wrong slot fails the comparison.
const Wheels kFour{{0, 20}, {1, 40}, {2, 60}, {3, 80}};

// One row: the gear before, the 1-based number of the wheel removed, and the wheels expected
// after.
struct RemoveCase {
    const char* name;
    Wheels before;
    int16_t wheel;
    Wheels after;
};

// GoogleTest prints the parameter through this, so a failing row shows only its name.
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveWheelTable : public ::testing::TestWithParam<RemoveCase> {};

// Removing wheel n moves each later wheel down one number and keeps their order. For "wheel 2 of
// 4", {1, 40} goes, {2, 60} becomes wheel 2 and {3, 80} becomes wheel 3.
TEST_P(RemoveWheelTable, LaterWheelsMoveDownOneNumber)
{
    CurrentGear g = gearWith(GetParam().before);
    modGearEdit::RemoveWheel(g, GetParam().wheel);
    EXPECT_EQ(wheelsOf(g), GetParam().after);
}

// The rows remove a middle wheel, the first, the last, and one of two, which leaves a one-wheel
// gear.
INSTANTIATE_TEST_SUITE_P(
    Wheels, RemoveWheelTable,
    ::testing::Values(RemoveCase{"wheel 2 of 4", kFour, 2, {{0, 20}, {2, 60}, {3, 80}}},
                      RemoveCase{"the first", kFour, 1, {{1, 40}, {2, 60}, {3, 80}}},
                      RemoveCase{"the last", kFour, 4, {{0, 20}, {1, 40}, {2, 60}}},
                      RemoveCase{"one of two", {{0, -10}, {0, 10}}, 1, {{0, 10}}}),
    CaseName());

// Only a gear with one wheel is refused; two and four wheels both pass.
TEST(WheelCanBeRemoved, RefusedOnlyOnAOneWheelGear)
{
    EXPECT_FALSE(modGearEdit::WheelCanBeRemoved(gearWith({{0, 0}})));
    EXPECT_TRUE(modGearEdit::WheelCanBeRemoved(gearWith({{0, 0}, {0, 10}})));
    EXPECT_TRUE(modGearEdit::WheelCanBeRemoved(gearWith(kFour)));
}

// AddWheel takes X then Y and returns the new wheel's number, here 3. On a full gear it returns 0
// and leaves every wheel as it was.
TEST(AddWheel, GoesAfterTheOthersUpTo56Wheels)
{
    CurrentGear g = gearWith({{0, -10}, {0, 10}});
    EXPECT_EQ(modGearEdit::AddWheel(g, -4, 10), 3);
    EXPECT_EQ(wheelsOf(g), (Wheels{{0, -10}, {0, 10}, {-4, 10}}));

    Wheels full;
    // Fills the gear to kMaxWheels, which this test expects to be 56, given the 56 returned below.
    for (int i = 0; i < CurrentGear::kMaxWheels; ++i)
        full.emplace_back(i, 0);
    g = gearWith(full);
    EXPECT_EQ(modGearEdit::AddWheel(g, 5, 5), 0);
    EXPECT_EQ(wheelsOf(g), full);
    // One wheel short of full, so the added wheel becomes wheel 56.
    g = gearWith(Wheels(full.begin(), full.end() - 1));
    EXPECT_EQ(modGearEdit::AddWheel(g, 5, 5), 56);
    EXPECT_EQ(g.gGearX[56], 5.0);
}

// MoveWheel(g, 3, 5, -30) sets wheel 3 to X 5, Y -30 and leaves the other three where they were.
TEST(MoveWheel, OnlyThatWheelMoves)
{
    CurrentGear g = gearWith(kFour);
    modGearEdit::MoveWheel(g, 3, 5, -30);
    EXPECT_EQ(wheelsOf(g), (Wheels{{0, 20}, {1, 40}, {5, -30}, {3, 80}}));
}

// ---- Editing on the plot --------------------------------------------------

using modGearEdit::GearEditState;
using modGearEdit::PlotPress;
using modGearEdit::PlotRelease;
using modGearEdit::WheelEditMode;

// One user action: a button, or a press, drag or release at (h, v), h the
// plot's horizontal place (a gear Y), v its vertical one (a gear X).
struct Step {
    // The four button kinds call ArmMove, ArmAdd, ArmRemove and ToggleSelection. Press, Drag and
    // Release call the matching plot functions.
    enum Kind { MoveButton, AddButton, RemoveButton, SelectButton, Press, Drag, Release } kind;
    // Both default to 0, so a Press without coordinates lands at h 0, v 0. A Release ignores them,
    // because ReleaseOnPlot takes no position.
    float h = 0, v = 0;
};

// One scripted sequence, with the gear and edit state expected once every step has run.
struct EditCase {
    const char* name;
    Wheels before;
    std::vector<Step> steps;
    // The outcome of the last press and the last release, when there was one.
    std::optional<PlotPress> press;
    std::optional<PlotRelease> release;
    Wheels after;
    WheelEditMode mode, prev;
    bool selecting;
    int16_t start; // the crossed wheel
    // The wheel number the last press acted on, whether it moved, removed or picked a wheel.
    int16_t picked;
    bool bandOn;
    float bandX, bandY; // where the band is, or was last
};

// Prints only the row name, so a failing case is identified by its name.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class PlotEditing : public ::testing::TestWithParam<EditCase> {};

// All steps in a row share one edit state, gear, world and message box. The contact radius is set
// to 5 before any step, so every row runs with the same radius.
TEST_P(PlotEditing, StepsLeaveTheGearAndTheState)
{
    const EditCase& c = GetParam();
    CurrentGear g = gearWith(c.before);
    g.gContactRadius = 5;
    GearEditState e;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    std::optional<PlotPress> press;
    std::optional<PlotRelease> release;
    // press and release keep only their latest outcome. A second Release therefore overwrites the
    // first, which is how "a second release changes nothing" sees Nothing.
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::MoveButton: modGearEdit::ArmMove(e); break;
        case Step::AddButton: modGearEdit::ArmAdd(e); break;
        case Step::RemoveButton: modGearEdit::ArmRemove(e, g, world, box); break;
        case Step::SelectButton: modGearEdit::ToggleSelection(e); break;
        case Step::Press: press = modGearEdit::PressOnPlot(e, g, s.h, s.v); break;
        case Step::Drag: modGearEdit::MoveOnPlot(e, s.h, s.v); break;
        // Only the `what` part of the result is kept here; the band position it also carries is
        // checked in the full-gear test.
        case Step::Release: release = modGearEdit::ReleaseOnPlot(e, g).what; break;
        }
    }
    EXPECT_EQ(press, c.press);
    EXPECT_EQ(release, c.release);
    EXPECT_EQ(wheelsOf(g), c.after);
    EXPECT_EQ(e.gWheelEditMode, c.mode);
    EXPECT_EQ(e.gPrevWheelEditMode, c.prev);
    EXPECT_EQ(e.gSelecting, c.selecting);
    // The caption follows gSelecting. The '&' marks the access-key letter in the usual Qt and
    // Windows button convention.
    EXPECT_EQ(modGearEdit::SelectButtonCaption(e), c.selecting ? "Dese&lect" : "Se&lect");
    EXPECT_EQ(e.StartWheelIndex, c.start);
    EXPECT_EQ(e.gPickedWheel, c.picked);
    EXPECT_EQ(e.gRubberBand.on, c.bandOn);
    EXPECT_EQ(e.gRubberBand.gearX, c.bandX);
    EXPECT_EQ(e.gRubberBand.gearY, c.bandY);
    // No row brings up a box. In "remove the nearest", arming Remove on a four-wheel gear passes
    // without a message.
    EXPECT_TRUE(box.shown.empty());
}

const Wheels kDual{{0, -11.5}, {0, 11.5}};
const auto None = WheelEditMode::None;

// Worked rows. A press at h 10.7, v -3.2 cuts down to Y 10, X -4. A drag to h 10.5 gives Y 10, and
// h 11.5 gives 12, while v -2.5 gives X -2. A press at 0, 0 is 10 from both wheels, so wheel 1
// moves. A move press at h 9 picks wheel 2, and releasing without a drag puts it at Y 9. A remove
// press at h 41 removes wheel 2 at once, on the press. Add then Select leaves Add as the previous
// mode.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlotEditing,
    ::testing::Values(
        EditCase{"nothing armed", kDual, {{Step::Press, 3, 4}, {Step::Release}},
                 PlotPress::Nothing, PlotRelease::Nothing, kDual, None, None, false, 0, 0, false, 0, 0},
        // A press starts the band on whole inches cut down; a release without a
        // drag adds the wheel there.
        EditCase{"add where pressed", kDual, {{Step::AddButton}, {Step::Press, 10.7f, -3.2f}},
                 PlotPress::AddStarted, std::nullopt, kDual, WheelEditMode::Add, None, false, 0, 0,
                 true, -4, 10},
        EditCase{"add where pressed, released", kDual,
                 {{Step::AddButton}, {Step::Press, 10.7f, -3.2f}, {Step::Release}},
                 PlotPress::AddStarted, PlotRelease::Dropped, {{0, -11.5}, {0, 11.5}, {-4, 10}},
                 None, None, false, 0, 0, false, -4, 10},
        // A drag follows the pointer in whole inches, a half to the even one.
        EditCase{"add after a drag to a half below an even inch", kDual,
                 {{Step::AddButton}, {Step::Press}, {Step::Drag, 10.5f, 20}, {Step::Release}},
                 PlotPress::AddStarted, PlotRelease::Dropped, {{0, -11.5}, {0, 11.5}, {20, 10}},
                 None, None, false, 0, 0, false, 20, 10},
        EditCase{"add after a drag to a half above an odd inch", kDual,
                 {{Step::AddButton}, {Step::Press}, {Step::Drag, 11.5f, -2.5f}, {Step::Release}},
                 PlotPress::AddStarted, PlotRelease::Dropped, {{0, -11.5}, {0, 11.5}, {-2, 12}},
                 None, None, false, 0, 0, false, -2, 12},
        // Of two equally near wheels the lower number moves.
        EditCase{"move the lower of two equally near", {{0, -10}, {0, 10}},
                 {{Step::MoveButton}, {Step::Press, 0, 0}, {Step::Drag, -30.2f, 5}, {Step::Release}},
                 PlotPress::MoveStarted, PlotRelease::Dropped, {{5, -30}, {0, 10}}, None, None, false,
                 0, 1, false, 5, -30},
        EditCase{"a second release changes nothing", {{0, -10}, {0, 10}},
                 {{Step::MoveButton}, {Step::Press, 9, 0}, {Step::Release}, {Step::Release}},
                 PlotPress::MoveStarted, PlotRelease::Nothing, {{0, -10}, {0, 9}}, None, None, false,
                 0, 2, false, 0, 9},
        EditCase{"remove the nearest", {{0, 20}, {0, 40}, {0, 60}, {0, 80}},
                 {{Step::RemoveButton}, {Step::Press, 41, 0}},
                 PlotPress::WheelRemoved, std::nullopt, {{0, 20}, {0, 60}, {0, 80}}, None, None, false,
                 0, 2, false, 0, 0},
        // A pick keeps the selection under way and crosses the wheel.
        EditCase{"select and pick", kDual, {{Step::SelectButton}, {Step::Press, 11.5f, 0}},
                 PlotPress::WheelPicked, std::nullopt, kDual, None, WheelEditMode::Select, true, 2, 2,
                 false, 0, 0},
        EditCase{"select keeps the armed mode as the previous", kDual,
                 {{Step::AddButton}, {Step::SelectButton}}, std::nullopt, std::nullopt, kDual,
                 WheelEditMode::Select, WheelEditMode::Add, true, 0, 0, false, 0, 0},
        EditCase{"select twice ends the selection", kDual,
                 {{Step::SelectButton}, {Step::Press, 11.5f, 0}, {Step::SelectButton}},
                 PlotPress::WheelPicked, std::nullopt, kDual, None, None, false, 0, 2, false, 0, 0},
        EditCase{"a finished add ends a selection under way", kDual,
                 {{Step::SelectButton}, {Step::Press, -11.5f, 0}, {Step::AddButton},
                  {Step::Press, 1, 2}, {Step::Release}},
                 PlotPress::AddStarted, PlotRelease::Dropped, {{0, -11.5}, {0, 11.5}, {2, 1}}, None,
                 None, false, 0, 1, false, 2, 1}),
    CaseName());

// A press at h 5, v 6 starts the band at Y 5, X 6 with nothing to round. On a full gear the
// release reports GearFull, adds nothing, ends the Add mode and turns the band off.
TEST(PlotEditing, AddToAFullGearIsRefusedAndEndsTheAction)
{
    Wheels full;
    for (int i = 0; i < CurrentGear::kMaxWheels; ++i)
        full.emplace_back(i, 0);
    CurrentGear g = gearWith(full);
    GearEditState e;
    modGearEdit::ArmAdd(e);
    modGearEdit::PressOnPlot(e, g, 5, 6);
    // The result still carries the band at the place the wheel would have gone: X from v, Y from
    // h.
    const modGearEdit::PlotReleaseResult r = modGearEdit::ReleaseOnPlot(e, g);
    EXPECT_EQ(r.what, PlotRelease::GearFull);
    EXPECT_EQ(r.band.gearX, 6);
    EXPECT_EQ(r.band.gearY, 5);
    EXPECT_EQ(wheelsOf(g), full);
    EXPECT_EQ(e.gWheelEditMode, None);
    EXPECT_FALSE(e.gRubberBand.on);

    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    // The full-gear box comes from this separate call, not from ReleaseOnPlot.
    modGearEdit::ShowGearFull(world, box);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Adding a Wheel");
    EXPECT_EQ(box.shown[0].lines,
              (std::vector<std::string>{"The gear already has 56 wheels.", "No wheel can be added."}));
    EXPECT_EQ(box.shown[0].buttons, platform::MsgButtons::OK);
}

TEST(PlotEditing, RemoveIsRefusedOnAOneWheelGearWithItsBox)
{
    CurrentGear g = gearWith({{0, 0}});
    GearEditState e;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    // On a one-wheel gear, ArmRemove shows its own box and leaves the mode None instead of arming
    // Remove.
    modGearEdit::ArmRemove(e, g, world, box);
    EXPECT_EQ(e.gWheelEditMode, None);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Removing a Wheel");
    EXPECT_EQ(box.shown[0].lines,
              (std::vector<std::string>{"The gear has only one wheel.", "The wheel cannot be removed."}));
}

// Every field is set away from its default first, so the test shows that ClearWheelSelection
// resets each one.
TEST(PlotEditing, ClearResetsModesIndexAndCaption)
{
    GearEditState e;
    e.gWheelEditMode = WheelEditMode::Select;
    e.gPrevWheelEditMode = WheelEditMode::AfterSelectedWheelPrompt;
    e.gSelecting = true;
    e.StartWheelIndex = 3;
    modGearEdit::ClearWheelSelection(e);
    EXPECT_EQ(e.StartWheelIndex, 0);
    EXPECT_EQ(e.gWheelEditMode, None);
    EXPECT_EQ(e.gPrevWheelEditMode, None);
    EXPECT_EQ(modGearEdit::SelectButtonCaption(e), "Se&lect");
}

TEST(PlotEditing, PointerReadOutAndPickedWheelTexts)
{
    // numberSettings() is a shared setting that this test overwrites. It is saved here and
    // restored at the end, and the EXPECTs in between do not return early, so the restore always
    // runs.
    platform::NumberSettings saved = platform::numberSettings();
    // A point as the decimal sign and a comma between thousands, as "1,234.50" below shows.
    platform::numberSettings() = {".", ","};
    GearEditState e;
    // Nothing is armed, so the move only updates the read-out: v 12.4 shows as X 12.0 and h -7.6
    // as Y -8.0. No band moves.
    const modGearEdit::PlotMove m = modGearEdit::MoveOnPlot(e, -7.6f, 12.4f);
    EXPECT_EQ(m.xText, "  X = 12.0 in");
    EXPECT_EQ(m.yText, "  Y = -8.0 in");
    EXPECT_FALSE(m.bandMoved);

    // With a single wheel, a press at 0, 0 can only pick that wheel. Its X of 1234.5 makes the
    // thousands separator appear in the picked-wheel text.
    CurrentGear g = gearWith({{1234.5, -11.5}});
    modGearEdit::ToggleSelection(e);
    modGearEdit::PressOnPlot(e, g, 0, 0);
    const modGearEdit::SelectedWheelTexts t = modGearEdit::PickedWheelTexts(e);
    EXPECT_EQ(t.x, "X Sel. = 1,234.50in");
    EXPECT_EQ(t.y, "Y Sel. = -11.50in");
    platform::numberSettings() = saved;
}

// The picked wheel can be edited only after a pick while a selection is under way.
// EndPickedWheelPrompt sets the previous mode to AfterSelectedWheelPrompt, which turns this off
// until the next pick. The selection itself stays on until the button is pressed again.
TEST(PlotEditing, ThePickedWheelPromptActsOnceAfterAPick)
{
    CurrentGear g = gearWith(kDual);
    GearEditState e;
    EXPECT_FALSE(modGearEdit::PickedWheelCanBeEdited(e));
    modGearEdit::ToggleSelection(e);
    EXPECT_FALSE(modGearEdit::PickedWheelCanBeEdited(e));
    modGearEdit::PressOnPlot(e, g, 11, 0);
    EXPECT_TRUE(modGearEdit::PickedWheelCanBeEdited(e));
    modGearEdit::EndPickedWheelPrompt(e);
    EXPECT_EQ(e.gPrevWheelEditMode, WheelEditMode::AfterSelectedWheelPrompt);
    EXPECT_FALSE(modGearEdit::PickedWheelCanBeEdited(e));
    // The selection is still under way: the button ends it.
    EXPECT_TRUE(modGearEdit::ToggleSelection(e));
    EXPECT_EQ(e.gPrevWheelEditMode, None);
}

} // namespace
