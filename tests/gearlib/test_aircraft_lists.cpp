// The aircraft a group lists and the aircraft an entry of the aircraft list
// names, in the built-in library and in a small one with an empty group.
#include "aircraft_lists.h"

#include "aircraft_library.h"
#include "temp_folder.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using modGearEdit::AircraftAtListEntry;
using modGearEdit::AircraftOfGroup;

// Three groups: 1 lists records 1 to 3, 2 none, 3 records 4 and 5.
AircraftLibrary smallLibrary()
{
    AircraftLibrary lib;
    lib.gGroupCount = 3;
    lib.gGroupStart[1] = 1;
    lib.gGroupStart[2] = 4;
    lib.gGroupStart[3] = 4;
    lib.gAircraftCount = 5;
    return lib;
}

TEST(AircraftOfGroup, GroupsEndBeforeTheNextAndTheLastAtTheCount)
{
    const AircraftLibrary lib = smallLibrary();
    EXPECT_EQ(AircraftOfGroup(lib, 1).first, 1);
    EXPECT_EQ(AircraftOfGroup(lib, 1).last, 3);
    EXPECT_EQ(AircraftOfGroup(lib, 2).first, 4);
    EXPECT_EQ(AircraftOfGroup(lib, 2).last, 3); // empty
    EXPECT_EQ(AircraftOfGroup(lib, 3).first, 4);
    EXPECT_EQ(AircraftOfGroup(lib, 3).last, 5);
}

TEST(AircraftOfGroup, BuiltInGroupsCoverTheLibraryWithoutGapsAndTheExternalGroupIsEmpty)
{
    TempFolder folder; // holds no external library file
    AircraftLibrary lib;
    CurrentGear gear;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    modGearEdit::BuildAircraftLibrary(lib, gear, world, box, folder.path());
    ASSERT_EQ(lib.gGroupCount, lib.gExternalGroup);
    int next = 1;
    for (int16_t g = 1; g <= lib.gGroupCount; ++g) {
        const modGearEdit::GroupAircraft group = AircraftOfGroup(lib, g);
        EXPECT_EQ(group.first, next) << "group " << g;
        next = group.last + 1;
    }
    EXPECT_EQ(next, AircraftLibrary::kBuiltInCount + 1);
    const modGearEdit::GroupAircraft external = AircraftOfGroup(lib, lib.gExternalGroup);
    EXPECT_EQ(external.first, AircraftLibrary::kBuiltInCount + 1);
    EXPECT_EQ(external.last, AircraftLibrary::kBuiltInCount);
}

TEST(AircraftAtListEntry, CountsFromTheFirstAircraftOfTheSelectedGroup)
{
    const AircraftLibrary lib = smallLibrary();
    EXPECT_EQ(AircraftAtListEntry(lib, 0, 0), 1);
    EXPECT_EQ(AircraftAtListEntry(lib, 0, 2), 3);
    EXPECT_EQ(AircraftAtListEntry(lib, 2, 0), 4);
    EXPECT_EQ(AircraftAtListEntry(lib, 2, 1), 5);
}

TEST(AircraftEntryAfterReload, TheClickedEntryOrTheLastOfAShorterList)
{
    struct Row {
        int16_t clicked, count, entry;
    };
    for (const Row& r : std::vector<Row>{{3, 10, 3}, {0, 10, 0}, {9, 10, 9}, {10, 10, 9}, {30, 12, 11}})
        EXPECT_EQ(modGearEdit::AircraftEntryAfterReload(r.clicked, r.count), r.entry)
            << r.clicked << " of " << r.count;
}

TEST(AircraftEntryToSelect, TheExternalAircraftAskedForOrTheFirstWithinTheList)
{
    AircraftLibrary lib = smallLibrary();
    lib.gExternalGroup = 3; // records 4 and 5
    struct Row {
        int16_t libSelectIndex, count, entry;
    };
    const std::vector<Row> rows = {
        {0, 3, 0},  // no aircraft asked for: the first
        {5, 2, 1},  // the external aircraft at 5
        {4, 2, 0},
        {6, 2, 1},  // beyond the list (the last one removed): its last
        {0, 0, -1}, // an empty list
    };
    for (const Row& r : rows)
        EXPECT_EQ(modGearEdit::AircraftEntryToSelect(lib, r.libSelectIndex, r.count), r.entry)
            << r.libSelectIndex << " in " << r.count;
}

} // namespace
