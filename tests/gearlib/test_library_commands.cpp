// The library commands Add, Save and Remove: what each asks, which record
// and file they change, and what the window carries out after them.
#include "library_commands.h"

#include "aircraft_library.h"
#include "case_name.h"
#include "current_gear.h"
#include "temp_folder.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using modFileProcedures::SaveOutcome;
using platform::MsgResult;

// A two-wheel record as the writer puts it, fields right-justified in 12.
std::string record(const std::string& name, const char* tirePressure = "     200.000")
{
    // Only the tire-pressure field can be replaced, so a saved record differs from the original in
    // that single field.
    return "English Units\r\n" + name +
           "\r\n      100000\r\n           2\r\n      95.000\r\n           2\r\n"
           "       0.000     -13.000\r\n       0.000      13.000\r\n" +
           tirePressure +
           "\r\n       0.000       0.000           0\r\n       0.000       0.000           0\r\n";
}

// A header line is followed by two records. After the built-in aircraft they load as indexes 169
// (Alpha) and 170 (Bravo).
const std::string kTwoExternal = "Format1\r\n" + record("Alpha") + record("Bravo");

// Each test starts from a library built from a temporary folder, with 170 aircraft and no boxes
// shown.
struct CommandFixture : ::testing::Test {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    TempFolder folder;

    void SetUp() override
    {
        // The file must exist before BuildAircraftLibrary reads the folder.
        folder.write("AircraftLibrary.Ext", kTwoExternal);
        modGearEdit::BuildAircraftLibrary(*lib, gear, world, box, folder.path());
        // The commands take no folder argument and find the file through this directory, so it
        // ends in a slash.
        world.gAppDir = folder.path() + "/";
        // This matches the records' first line, which a saved record repeats.
        gear.gUnitsText = "English Units";
        ASSERT_EQ(lib->gAircraftCount, 170);
        ASSERT_TRUE(box.shown.empty());
    }
    // This loads an aircraft as the window does when one is selected: it sets the current index,
    // then copies that record into the gear.
    void load(int16_t n)
    {
        lib->gCurrentAircraft = n;
        modGearEdit::LoadGearFromLibrary(*lib, gear, n);
    }
    // Only Y is set, from wheel 1 upward; a count of 25 crosses the 24-wheel limit.
    void withWheels(int count)
    {
        gear.gWheelCount = int16_t(count);
        for (int i = 1; i <= count; ++i)
            gear.gGearY[size_t(i)] = 10.0 * i;
    }
    std::string file() const { return folder.read("AircraftLibrary.Ext"); }
    // These are the titles of every box shown, in order.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const auto& b : box.shown)
            t.push_back(b.title);
        return t;
    }
};

// ---- Save ----

struct SaveCase {
    const char* name;
    int16_t aircraft; // 1: built in; 169: external "Alpha"
    int wheels;       // 0: the record's own
    MsgResult answer;
    SaveOutcome outcome;
    // This tells whether the edited pressure of 222 reaches both the library and the file.
    bool stored;
    std::vector<std::string> firstLines; // of the boxes shown
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveCommand : public CommandFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommand, AsksThenStoresOnlyAnExternalAircraft)
{
    const SaveCase& c = GetParam();
    load(c.aircraft);
    if (c.wheels)
        withWheels(c.wheels);
    // The library's pressure is kept for comparison, and 222 stands as the unsaved edit.
    const float pressure = lib->gACTirePressure[size_t(c.aircraft)];
    gear.gTirePressure = 222;
    const std::string before = file();
    box.script = {c.answer};

    EXPECT_EQ(modFileProcedures::SaveCurrentAircraft(*lib, gear, world, box), c.outcome);

    std::vector<std::string> firstLines;
    for (const auto& b : box.shown)
        firstLines.push_back(b.lines.front());
    EXPECT_EQ(firstLines, c.firstLines);
    // Every box Save shows, question or refusal, carries this title.
    EXPECT_EQ(titles(), std::vector<std::string>(c.firstLines.size(), "Saving Current Data"));
    EXPECT_EQ(world.gMsgAnswer, c.answer); // a refusal box leaves the answer to the question
    EXPECT_EQ(lib->gACTirePressure[size_t(c.aircraft)], c.stored ? 222.0f : pressure);
    // A stored save rewrites only Alpha's pressure, and keeps the header and Bravo unchanged.
    EXPECT_EQ(file(), c.stored ? "Format1\r\n" + record("Alpha", "     222.000") + record("Bravo") : before);
}

// With 25 wheels the question is still asked first; after Yes, a second box refuses. For a
// built-in aircraft, Yes returns AddInstead and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommand,
    ::testing::Values(
        SaveCase{"external, yes", 169, 0, MsgResult::Yes, SaveOutcome::Saved, true, {"The current data for Alpha"}},
        SaveCase{"external, no", 169, 0, MsgResult::No, SaveOutcome::NotSaved, false, {"The current data for Alpha"}},
        SaveCase{"external, 25 wheels", 169, 25, MsgResult::Yes, SaveOutcome::NotSaved, false,
                 {"The current data for Alpha", "A library aircraft holds at most 24 wheels."}},
        SaveCase{"built in, yes: add instead", 1, 0, MsgResult::Yes, SaveOutcome::AddInstead, false,
                 {"SWL-50 was selected"}},
        SaveCase{"built in, no", 1, 0, MsgResult::No, SaveOutcome::NotSaved, false, {"SWL-50 was selected"}}),
    CaseName());

// ---- Remove ----

struct RemoveCase {
    const char* name;
    int16_t aircraft;
    MsgResult answer;
    bool removed;
    std::string fileAfter; // empty: unchanged
    std::string lastLine;  // of the last box
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveCommand : public CommandFixture, public ::testing::WithParamInterface<RemoveCase> {};

// A built-in aircraft gets a notice ending "from the internal library." and stays. An external one
// is asked about and, after Yes, leaves both the count and the file.
TEST_P(RemoveCommand, RemovesOnlyAConfirmedExternalAircraft)
{
    const RemoveCase& c = GetParam();
    load(c.aircraft);
    box.script = {c.answer};
    EXPECT_EQ(modFileProcedures::RemoveAircraftFromLibrary(*lib, gear, world, box), c.removed);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Removing an Aircraft");
    EXPECT_EQ(box.shown[0].lines.back(), c.lastLine);
    EXPECT_EQ(lib->gAircraftCount, c.removed ? 169 : 170);
    EXPECT_EQ(file(), c.fileAfter.empty() ? kTwoExternal : c.fileAfter);
    // The index is kept, so after a removal it names whatever record moved into that place.
    EXPECT_EQ(lib->gCurrentAircraft, c.aircraft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveCommand,
    ::testing::Values(
        RemoveCase{"built in", 1, MsgResult::Yes, false, "", "from the internal library."},
        RemoveCase{"external, no", 169, MsgResult::No, false, "", "Do you want to remove the data?"},
        RemoveCase{"external first, yes", 169, MsgResult::Yes, true, "Format1\r\n" + record("Bravo"),
                   "Do you want to remove the data?"},
        RemoveCase{"external last, yes", 170, MsgResult::Yes, true, "Format1\r\n" + record("Alpha"),
                   "Do you want to remove the data?"}),
    CaseName());

// Removing Alpha at 169 moves Bravo into 169. The gear is reloaded from it, so the unsaved
// pressure of 99 becomes Bravo's 200.
TEST_F(CommandFixture, RemoveReadsTheAircraftNowAtItsIndexIntoTheGear)
{
    load(169);
    gear.gTirePressure = 99; // an unsaved edit is dropped
    box.script = {MsgResult::Yes};
    ASSERT_TRUE(modFileProcedures::RemoveAircraftFromLibrary(*lib, gear, world, box));
    EXPECT_EQ(gear.gAircraftName, "Bravo");
    EXPECT_EQ(gear.gTirePressure, 200.0);
}

// ---- Add ----

struct AddCase {
    const char* name;
    std::string newName;
    int wheels;          // 0: the current aircraft's own
    int16_t count;       // aircraft in the library before, 170 as built
    int16_t index;       // returned; 0 refused
    std::string refusal; // first line of the box, for a refusal
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddCommand : public CommandFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddCommand, InsertsInNameOrderOrRefuses)
{
    const AddCase& c = GetParam();
    load(1);
    if (c.wheels)
        withWheels(c.wheels);
    // The count is overwritten to reach the 200-aircraft limit without loading 200 records.
    lib->gAircraftCount = c.count;
    const int16_t k = modFileProcedures::AddCurrentAircraft(c.newName, *lib, gear, world, box);
    EXPECT_EQ(k, c.index);
    // A refusal shows one box and leaves the count and the file as they were.
    if (k == 0) {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "Inserting Current Aircraft");
        EXPECT_EQ(box.shown[0].lines.front(), c.refusal);
        EXPECT_EQ(lib->gAircraftCount, c.count);
        EXPECT_EQ(file(), kTwoExternal);
        return;
    }
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(lib->gAircraftCount, c.count + 1);
    EXPECT_EQ(lib->gACName[size_t(k)], c.newName);
    // The gear is read back from the current aircraft, which did not move.
    EXPECT_EQ(lib->gCurrentAircraft, 1);
    EXPECT_EQ(gear.gAircraftName, "SWL-50");
    // The new name appears as a line of its own in the file.
    EXPECT_NE(file().find("\r\n" + c.newName + "\r\n"), std::string::npos);
}

// Insertion is by name among the external records, after the built-ins: "Aaron" lands before Alpha
// at 169, "Bob" lands between at 170, and "Charlie" lands after Bravo at 171. "alpha" clashes with
// "Alpha" regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommand,
    ::testing::Values(AddCase{"first by name", "Aaron", 0, 170, 169, ""},
                      AddCase{"between", "Bob", 0, 170, 170, ""},
                      AddCase{"last by name", "Charlie", 0, 170, 171, ""},
                      AddCase{"name taken, in other case", "alpha", 0, 170, 0, "Name alpha already exists."},
                      AddCase{"25 wheels", "Charlie", 25, 170, 0, "A library aircraft holds at most 24 wheels."},
                      AddCase{"library full", "Charlie", 0, 200, 0, "The library holds the maximum of 200 aircraft."}),
    CaseName());

} // namespace
