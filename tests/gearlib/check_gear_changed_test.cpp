/*
 * Tests CheckGearChanged, which runs when the user clicks another group or aircraft entry and asks
 * whether the loaded gear differs from its library record. FakeLists stands in for both lists.
 * Each test settles a selection, edits the gear, writes the clicked index, scripts the message box
 * answer and runs the check. The test then compares the return code, the logged list calls, the
 * current library index and the gear. The expected codes are 0 with no prompt, 2 after Cancel and
 * 6 after No or Yes.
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

using modGearEdit::GearEditState;
using platform::MsgResult;

// The two lists and their click handlers as the main window runs them while
// the change test is answered (states 2 and 6): a group click refills the
// aircraft list and selects its first entry, an aircraft click loads it.
class FakeLists : public modGearEdit::GearListView {
public:
    FakeLists(AircraftLibrary& lib, CurrentGear& gear, GearEditState& edit)
        : lib_(lib), gear_(gear), edit_(edit)
    {
    }

    // List entries count from 0, while group entry g stands for group g + 1 in the library's
    // 1-based group tables.
    int16_t group = 0;       // selected group entry
    // Differs from group after a click whose handler has not run, so the aircraft list still shows
    // the old group's entries.
    int16_t shownGroup = 0;  // group entry whose aircraft the list holds
    int16_t aircraft = 0;    // selected aircraft entry
    std::vector<std::string> calls;
    // Called by pressSaveButton. When it is left empty, Save stores nothing.
    std::function<void()> onSave;

    // The selection the window holds before the user's click.
    void settle(int16_t g, int16_t a)
    {
        // Maps the entry to library index gGroupStart[g + 1] + a, so settle(1, 4) makes 27 + 4
        // current. The gear is then loaded from that record, so it starts out unchanged.
        group = shownGroup = edit_.gGroupListIndex = g;
        edit_.gCurrentGroup = static_cast<int16_t>(g + 1);
        aircraft = edit_.gLastAircraftListIndex = a;
        lib_.gCurrentAircraft = static_cast<int16_t>(lib_.gGroupStart[g + 1] + a);
        modGearEdit::LoadGearFromLibrary(lib_, gear_, lib_.gCurrentAircraft);
    }

    int16_t groupListIndex() const override { return group; }
    int16_t aircraftListIndex() const override { return aircraft; }
    int16_t aircraftListCount() const override
    {
        // The last entry is one before the next group's start, or the aircraft count for the last
        // group. The external group starts at 169 with 168 aircraft, giving 168 - 169 + 1 = 0
        // entries.
        int g = shownGroup + 1;
        int last = g == lib_.gGroupCount ? lib_.gAircraftCount : lib_.gGroupStart[g + 1] - 1;
        return static_cast<int16_t>(last - lib_.gGroupStart[g] + 1);
    }
    void selectGroupListEntry(int16_t index) override
    {
        calls.push_back("select group " + std::to_string(index));
        // The handler runs only when the selection changes. Reselecting the current entry is
        // logged but loads nothing.
        if (index != group) {
            group = index;
            groupClick();
        }
    }
    void selectAircraftListEntry(int16_t index) override
    {
        calls.push_back("select aircraft " + std::to_string(index));
        if (index != aircraft) {
            aircraft = index;
            aircraftClick();
        }
    }
    void lstACGroup_Click() override
    {
        calls.push_back("group click");
        groupClick();
    }
    void lstLibFile_Click() override
    {
        calls.push_back("aircraft click");
        aircraftClick();
    }
    void pressSaveButton() override
    {
        calls.push_back("save");
        if (onSave)
            onSave();
    }

private:
    void groupClick()
    {
        // While gListClickState is 2, both handlers return at once. So the reselection made after
        // Cancel restores the list without reloading the gear and losing its edits.
        if (edit_.gListClickState == 2)
            return;
        edit_.gGroupListIndex = group;
        shownGroup = group;
        // Refills the list for the new group and loads its first entry. If the group is empty, the
        // selection stays at -1 and nothing is loaded.
        aircraft = -1;
        int16_t sel = aircraftListCount() > 0 ? 0 : -1;
        edit_.gLastAircraftListIndex = sel;
        if (sel >= 0) {
            aircraft = sel;
            aircraftClick();
        }
    }
    void aircraftClick()
    {
        if (edit_.gListClickState == 2 || aircraft < 0)
            return;
        edit_.gLastAircraftListIndex = aircraft;
        // Maps through the selected group's start, not through shownGroup.
        lib_.gCurrentAircraft =
            static_cast<int16_t>(lib_.gGroupStart[edit_.gGroupListIndex + 1] + aircraft);
        modGearEdit::LoadGearFromLibrary(lib_, gear_, lib_.gCurrentAircraft);
    }

    AircraftLibrary& lib_;
    CurrentGear& gear_;
    GearEditState& edit_;
};

// lib is declared before lists, so *lib exists when lists binds its reference to it.
struct ChangeTest : ::testing::Test {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    GearEditState edit;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    FakeLists lists{*lib, gear, edit};

    void SetUp() override
    {
        // The external file holds only its format line, so the library has the built-in aircraft
        // alone and building shows no box.
        TempFolder folder;
        folder.write("AircraftLibrary.Ext", "Format1\r\n");
        modGearEdit::BuildAircraftLibrary(*lib, gear, world, box, folder.path());
        ASSERT_TRUE(box.shown.empty());
    }
    int16_t check() { return modGearEdit::CheckGearChanged(*lib, gear, edit, world, box, lists); }
};

TEST_F(ChangeTest, EmptyGearEqualsIndexZero)
{
    // A fresh fixture has index 0, the empty record, current, and an empty gear, which compares
    // equal to it.
    EXPECT_EQ(lib->gCurrentAircraft, 0);
    EXPECT_EQ(check(), 0);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ChangeTest, UnchangedOrBelowSinglePrecisionResolutionGivesNoPrompt)
{
    lists.settle(2, 5); // "Adv. B727-200 Option"
    const double x = gear.gGearY[2];
    const std::vector<std::function<void()>> edits = {
        [] {},
        [&] { gear.gGearY[2] = x + 10; gear.gGearY[2] = x; }, // moved back exactly
        [&] { gear.gGearY[2] = x + 1e-9; },                   // below float resolution
        [&] { gear.gGrossWeight += 0.001; },                  // 170000 in float: ulp 0.0156
        [&] { gear.gCoverages = 1; gear.gAlpha = 7; },        // not compared
    };
    // Each edit starts from a freshly loaded gear. When no prompt is expected, the check must
    // neither show a box nor touch the lists.
    for (size_t k = 0; k < edits.size(); ++k) {
        lists.settle(2, 5);
        edits[k]();
        lists.aircraft = 7; // the user's click
        EXPECT_EQ(check(), 0) << "edit " << k;
        EXPECT_TRUE(box.shown.empty()) << "edit " << k;
        EXPECT_TRUE(lists.calls.empty()) << "edit " << k;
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
        lists.settle(2, 5);
        edits[k]();
        box.shown.clear();
        // Cancel stops any reload, so each pass counts exactly one prompt. The last box is checked
        // for all of them.
        box.script = {MsgResult::Cancel};
        EXPECT_EQ(check(), 2) << "edit " << k;
        ASSERT_EQ(box.shown.size(), 1u) << "edit " << k;
    }
    const auto& b = box.shown.back();
    EXPECT_EQ(b.title, "Save Current Data?");
    EXPECT_EQ(b.lines, (std::vector<std::string>{"Data for the current gear has changed.", "",
                                                 "Do you want to save the new data?"}));
    EXPECT_EQ(b.buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(b.icon, platform::MsgIcon::None);
}

TEST_F(ChangeTest, CancelOnAGroupClickReselectsThePreviousGroupAndKeepsTheEdits)
{
    lists.settle(0, 3); // "Sngl Whl-10"
    gear.gGrossWeight = 12345;
    lists.group = 2; // the user clicks "Boeing"
    box.script = {MsgResult::Cancel};
    EXPECT_EQ(check(), 2);
    EXPECT_EQ(edit.gListClickState, 2);
    EXPECT_EQ(world.gMsgAnswer, MsgResult::Cancel);
    // After Cancel only the old group is reselected. The handler ignores it because the state is
    // 2, so index 1 + 3 = 4 stays loaded with its edit.
    EXPECT_EQ(lists.calls, std::vector<std::string>{"select group 0"});
    EXPECT_EQ(lists.group, 0);
    EXPECT_EQ(lists.aircraft, 3);
    EXPECT_EQ(lib->gCurrentAircraft, 4);
    EXPECT_EQ(gear.gGrossWeight, 12345.0);
}

TEST_F(ChangeTest, CancelOnAnAircraftClickReselectsThePreviousAircraft)
{
    lists.settle(1, 4);
    gear.gTirePressure = 99;
    lists.aircraft = 9;
    box.script = {MsgResult::Cancel};
    EXPECT_EQ(check(), 2);
    EXPECT_EQ(lists.calls, std::vector<std::string>{"select aircraft 4"});
    EXPECT_EQ(lists.aircraft, 4);
    EXPECT_EQ(lib->gCurrentAircraft, 27 + 4);
    EXPECT_EQ(gear.gTirePressure, 99.0);
}

TEST_F(ChangeTest, NoOnAnAircraftClickDropsTheEditsAndLoadsTheClickedAircraft)
{
    lists.settle(1, 0); // "A300-B2 SB"
    gear.gGearX[1] = 5;
    lists.aircraft = 5; // the user clicks "A300-600 LB"
    box.script = {MsgResult::No};
    // The group click first puts the list on entry 0, so selecting entry 5 is a change and loads
    // 27 + 5 = 32. The record at 27 never received the edit.
    EXPECT_EQ(check(), 6);
    EXPECT_EQ(lists.calls, (std::vector<std::string>{"group click", "select aircraft 5"}));
    EXPECT_EQ(lib->gCurrentAircraft, 32);
    EXPECT_EQ(gear.gAircraftName, "A300-600 LB");
    EXPECT_EQ(lib->gACWheelX[27][1], 0.0f) << "the record keeps its data";
}

TEST_F(ChangeTest, NoOnTheFirstEntryCallsTheAircraftClickDirectly)
{
    lists.settle(1, 3);
    gear.gGearX[1] = 5;
    lists.aircraft = 0;
    box.script = {MsgResult::No};
    EXPECT_EQ(check(), 6);
    // The group click already leaves entry 0 selected, so a select call would run nothing. The
    // aircraft click is called directly instead and loads 27.
    EXPECT_EQ(lists.calls, (std::vector<std::string>{"group click", "aircraft click"}));
    EXPECT_EQ(lib->gCurrentAircraft, 27);
}

struct GroupClickCase {
    const char* what;
    int16_t fromGroup, fromAircraft, toGroup;
    int16_t loaded; // library index loaded in the end
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const GroupClickCase& c, std::ostream* os) { *os << c.what; }

class GroupClickNo : public ChangeTest, public ::testing::WithParamInterface<GroupClickCase> {};

// After No on a group click, the new group is loaded at the old list position, or at its last
// entry when that position lies past its end.
TEST_P(GroupClickNo, LoadsTheNewGroupAtTheOldPosition)
{
    const auto& c = GetParam();
    lists.settle(c.fromGroup, c.fromAircraft);
    gear.gMainGears = 4;
    lists.group = c.toGroup;
    box.script = {MsgResult::No};
    EXPECT_EQ(check(), 6);
    EXPECT_EQ(lists.group, c.toGroup);
    EXPECT_EQ(lib->gCurrentAircraft, c.loaded);
    EXPECT_EQ(gear.gAircraftName, lib->gACName[c.loaded]);
    EXPECT_EQ(gear.gMainGears, static_cast<double>(lib->gACMainGears[c.loaded])) << "edits dropped";
}

// Group 3 starts at 59. Group 6 runs from 159 to 168, so positions 30 and 9 both load 168.
INSTANTIATE_TEST_SUITE_P(
    Positions, GroupClickNo,
    ::testing::Values(GroupClickCase{"SamePosition", 0, 3, 2, 59 + 3},
                      GroupClickCase{"FirstEntry", 2, 0, 0, 1},
                      GroupClickCase{"ShorterGroupTakesItsLast", 1, 30, 5, 168},
                      GroupClickCase{"LastFitsExactly", 1, 9, 5, 168}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChangeTest, NoOnAnEmptyGroupLeavesNothingSelected)
{
    lists.settle(0, 2);
    gear.gGrossWeight = 1;
    lists.group = 6; // the empty "External Library"
    box.script = {MsgResult::No};
    EXPECT_EQ(check(), 6);
    // The empty group selects and loads nothing. The gear is read back from record 3 (entry 2 of
    // group 0), whose gross weight is 5000.
    EXPECT_EQ(lists.aircraft, -1);
    EXPECT_EQ(lib->gCurrentAircraft, 3) << "the previous aircraft stays current";
    EXPECT_EQ(gear.gGrossWeight, 5000.0) << "read back from its record";
}

TEST_F(ChangeTest, YesSavesFirstThenReadsTheSavedGearBackAndLoadsTheClick)
{
    // One external aircraft at 169, the current one, with unsaved edits.
    lists.settle(0, 12);
    gear.gAircraftName = "Mine";
    ASSERT_TRUE(modGearEdit::StoreGearInLibrary(*lib, gear, 169));
    // Record 169 lies just past the built-in aircraft. A count of 169 makes the external group,
    // which starts there, list it.
    lib->gAircraftCount = 169;
    lists.settle(6, 0);
    gear.gGrossWeight = 22222;
    lists.group = 0;
    std::vector<double> grossAtSave;
    // Stands in for the window's save by storing the gear into the current record. grossAtSave
    // shows the edit was still in the gear at that moment.
    lists.onSave = [&] {
        grossAtSave.push_back(gear.gGrossWeight);
        modGearEdit::StoreGearInLibrary(*lib, gear, lib->gCurrentAircraft);
    };
    box.script = {MsgResult::Yes};
    EXPECT_EQ(check(), 6);
    EXPECT_EQ(lists.calls.front(), "save");
    EXPECT_EQ(grossAtSave, std::vector<double>{22222});
    EXPECT_EQ(lib->gACGrossWeight[169], 22222.0f);
    // Group 0 is loaded at the old position 0, which is its first aircraft at index 1.
    EXPECT_EQ(lib->gCurrentAircraft, 1);
    EXPECT_EQ(gear.gAircraftName, "SWL-50");
}

TEST_F(ChangeTest, YesReadsBackWhatTheSaveLeft)
{
    // A Save that is declined stores nothing: the edits are lost like after No.
    lists.settle(3, 2);
    gear.gGrossWeight = 1;
    lists.aircraft = 2; // clicked the entry that is selected
    // Without onSave nothing is stored, so the gear is read back from record 88 + 2 = 90.
    // Selecting 2 is a change because the group click moved the list to entry 0.
    box.script = {MsgResult::Yes};
    EXPECT_EQ(check(), 6);
    EXPECT_EQ(lists.calls, (std::vector<std::string>{"save", "group click", "select aircraft 2"}));
    EXPECT_EQ(gear.gGrossWeight, static_cast<double>(lib->gACGrossWeight[88 + 2]));
}

} // namespace
