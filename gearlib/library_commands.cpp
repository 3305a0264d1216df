#include "library_commands.h"

#include "current_gear.h"

#include <cctype>

namespace modFileProcedures {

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
    return lib.gGroupStart[size_t(lib.gExternalGroup)] <= lib.gCurrentAircraft &&
           lib.gCurrentAircraft <= lib.gAircraftCount;
}

int16_t InsertCurrentAircraft(const std::string& name, AircraftLibrary& lib, CurrentGear& gear,
                              modWorld::WorldState& world, platform::MessageBoxPort& box,
                              const NameCompare& compare)
{
    if (lib.gAircraftCount >= AircraftLibrary::kMaxAircraft) {
        world.gMsgAnswer = box.show("The library holds the maximum of 200 aircraft.\r\n\r\nNo action will be taken.",
                                    platform::MsgButtons::OK, platform::MsgIcon::None,
                                    "Inserting Current Aircraft");
        return 0;
    }
    if (gear.gWheelCount > AircraftLibrary::kMaxWheels) {
        world.gMsgAnswer = box.show("A library aircraft holds at most 24 wheels.\r\n\r\nNo action will be taken.",
                                    platform::MsgButtons::OK, platform::MsgIcon::None,
                                    "Inserting Current Aircraft");
        return 0;
    }

    // The end entry at the new last index catches every name sorting after
    // the group's names.
    lib.gAircraftCount += 1;
    const int16_t last = lib.gAircraftCount;
    lib.gACName[size_t(last)] = kEndEntryName;
    int16_t k = last;
    for (int16_t i = lib.gGroupStart[size_t(lib.gExternalGroup)]; i <= last; ++i) {
        const int c = compare(name, lib.gACName[size_t(i)]);
        if (c > 0)
            continue;
        if (c == 0) {
            world.gMsgAnswer = box.show("Name " + name + " already exists.\r\n\r\nNo action will be taken.",
                                        platform::MsgButtons::OK, platform::MsgIcon::None,
                                        "Inserting Current Aircraft");
            lib.gAircraftCount -= 1;
            return 0;
        }
        k = i;
        break;
    }
    for (int16_t i = int16_t(last - 1); i >= k; --i)
        CopyAircraftRecord(lib, i, i + 1);

    gear.gAircraftName = name;
    modGearEdit::StoreGearInLibrary(lib, gear, k);
    return k;
}

void RemoveCurrentAircraft(AircraftLibrary& lib)
{
    for (int i = lib.gCurrentAircraft + 1; i <= lib.gAircraftCount; ++i)
        CopyAircraftRecord(lib, i, i - 1);
    lib.gAircraftCount -= 1;
}

} // namespace modFileProcedures
