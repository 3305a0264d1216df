/*
 * Edits the external group of the library in place and drives the Add, Save and Remove commands.
 * Records move with CopyAircraftRecord: InsertCurrentAircraft opens a slot in name order and
 * stores the gear there, and RemoveCurrentAircraft closes the current slot. Each command that
 * changes the library ends with WriteExternalLibrary, and the boxes' answers land in
 * world.gMsgAnswer. The external group is taken to run from gGroupStart[gExternalGroup] to
 * gAircraftCount, so only the library's tail grows or shrinks.
 */
#include "library_commands.h"

#include "current_gear.h"

#include <cctype>
#include <string>
#include <string_view>

namespace modFileProcedures {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

MsgResult refuseTooManyWheels(std::string_view title, platform::MessageBoxPort& box)
{
    return box.show("A library aircraft holds at most " + std::to_string(AircraftLibrary::kMaxWheels) +
                        " wheels.\r\n\r\nNo action will be taken.",
                    MsgButtons::OK, MsgIcon::None, title);
}

} // namespace

// Lower-cases byte by byte, and when one name is a prefix of the other the shorter sorts first, so
// "b7" against "B7-300" gives -1.
int CompareNamesIgnoringCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool CurrentAircraftIsExternal(const AircraftLibrary& lib)
{
    // The same range that ExternalLibraryText writes out.
    return lib.gGroupStart[size_t(lib.gExternalGroup)] <= lib.gCurrentAircraft &&
           lib.gCurrentAircraft <= lib.gAircraftCount;
}

int16_t InsertCurrentAircraft(const std::string& name, AircraftLibrary& lib, CurrentGear& gear,
                              modWorld::WorldState& world, platform::MessageBoxPort& box,
                              const NameCompare& compare)
{
    if (lib.gAircraftCount >= AircraftLibrary::kMaxAircraft) {
        world.gMsgAnswer = box.show("The library holds the maximum of " +
                                        std::to_string(AircraftLibrary::kMaxAircraft) +
                                        " aircraft.\r\n\r\nNo action will be taken.",
                                    platform::MsgButtons::OK, platform::MsgIcon::None,
                                    "Inserting Current Aircraft");
        return 0;
    }
    // Checked before anything changes, since a record holds fewer wheels than a gear can.
    if (gear.gWheelCount > AircraftLibrary::kMaxWheels) {
        world.gMsgAnswer = refuseTooManyWheels("Inserting Current Aircraft", box);
        return 0;
    }

    // The end entry at the new last index catches every name sorting after
    // the group's names.
    lib.gAircraftCount += 1;
    const int16_t last = lib.gAircraftCount;
    lib.gACName[size_t(last)] = kEndEntryName;
    // k starts at last, so a name that sorts after every entry, the end entry included, lands at
    // the new end.
    int16_t k = last;
    // The scan stops at the first entry not below name. Say A is at 169, C at 170 and the count is
    // 170: the count becomes 171 with the end entry there, B passes A and stops at C, so k = 170.
    for (int16_t i = lib.gGroupStart[size_t(lib.gExternalGroup)]; i <= last; ++i) {
        const int c = compare(name, lib.gACName[size_t(i)]);
        if (c > 0)
            continue;
        if (c == 0) {
            world.gMsgAnswer = box.show("Name " + name + " already exists.\r\n\r\nNo action will be taken.",
                                        platform::MsgButtons::OK, platform::MsgIcon::None,
                                        "Inserting Current Aircraft");
            // The count is restored, and the end entry stays in the slot above it, where it counts
            // for nothing.
            lib.gAircraftCount -= 1;
            return 0;
        }
        k = i;
        break;
    }
    // Copying from the top down moves each record before it is overwritten: in the example, 170
    // moves to 171 over the end entry.
    for (int16_t i = int16_t(last - 1); i >= k; --i)
        CopyAircraftRecord(lib, i, i + 1);

    // The name is set on the gear before storing, so the record takes it.
    gear.gAircraftName = name;
    modGearEdit::StoreGearInLibrary(lib, gear, k);
    return k;
}

void RemoveCurrentAircraft(AircraftLibrary& lib)
{
    // The old last slot keeps a copy of its record but lies above the new count.
    for (int i = lib.gCurrentAircraft + 1; i <= lib.gAircraftCount; ++i)
        CopyAircraftRecord(lib, i, i - 1);
    lib.gAircraftCount -= 1;
}

int16_t AddCurrentAircraft(const std::string& name, AircraftLibrary& lib, CurrentGear& gear,
                           modWorld::WorldState& world, platform::MessageBoxPort& box,
                           const NameCompare& compare, LibraryFiles& files)
{
    const int16_t k = InsertCurrentAircraft(name, lib, gear, world, box, compare);
    if (k == 0)
        return 0;
    // The insertion does not change gCurrentAircraft, so the gear is reread from whatever record
    // now sits at that index.
    modGearEdit::LoadGearFromLibrary(lib, gear, lib.gCurrentAircraft);
    WriteExternalLibrary(lib, gear, world, box, files);
    return k;
}

SaveOutcome SaveCurrentAircraft(AircraftLibrary& lib, const CurrentGear& gear,
                                modWorld::WorldState& world, platform::MessageBoxPort& box,
                                LibraryFiles& files)
{
    const std::string& name = gear.gAircraftName;
    if (!CurrentAircraftIsExternal(lib)) {
        world.gMsgAnswer = box.show(
            name + " was selected\r\nfrom the internal library.\r\n\r\nData in the internal library\r\ncannot be changed.\r\n\r\nDo you want to add the data for the\r\ncurrent aircraft to the external library?",
            MsgButtons::YesNo, MsgIcon::None, "Saving Current Data");
        // Only a Yes turns the refusal into AddInstead, and the caller then runs Add.
        return world.gMsgAnswer == MsgResult::Yes ? SaveOutcome::AddInstead : SaveOutcome::NotSaved;
    }
    world.gMsgAnswer = box.show(
        "The current data for " + name +
            "\r\nwill replace the data in the external library.\r\n\r\nDo you want to change the data for the\r\ncurrent aircraft in the external library?",
        MsgButtons::YesNo, MsgIcon::None, "Saving Current Data");
    if (world.gMsgAnswer != MsgResult::Yes)
        return SaveOutcome::NotSaved;
    if (!modGearEdit::StoreGearInLibrary(lib, gear, lib.gCurrentAircraft)) {
        refuseTooManyWheels("Saving Current Data", box); // the answer of the question stays
        return SaveOutcome::NotSaved;
    }
    WriteExternalLibrary(lib, gear, world, box, files);
    return SaveOutcome::Saved;
}

bool RemoveAircraftFromLibrary(AircraftLibrary& lib, CurrentGear& gear, modWorld::WorldState& world,
                               platform::MessageBoxPort& box, LibraryFiles& files)
{
    const std::string& name = gear.gAircraftName;
    if (!CurrentAircraftIsExternal(lib)) {
        world.gMsgAnswer = box.show(
            name + " was selected\r\nfrom the internal library.\r\n\r\nAircraft cannot be removed\r\nfrom the internal library.",
            MsgButtons::OK, MsgIcon::None, "Removing an Aircraft");
        return false;
    }
    world.gMsgAnswer = box.show(
        "All data for " + name +
            "\r\nwill be removed from the external library.\r\n\r\nOnce removed, the data cannot be restored.\r\n\r\nDo you want to remove the data?",
        MsgButtons::YesNo, MsgIcon::None, "Removing an Aircraft");
    if (world.gMsgAnswer != MsgResult::Yes)
        return false;
    RemoveCurrentAircraft(lib);
    // That index now holds the record that followed the removed one, when there was one.
    modGearEdit::LoadGearFromLibrary(lib, gear, lib.gCurrentAircraft);
    WriteExternalLibrary(lib, gear, world, box, files);
    return true;
}

} // namespace modFileProcedures
