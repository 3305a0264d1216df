/*
 * Converts between 1-based group numbers and library indexes and the 0-based entries of the two
 * selection lists, using each group's start index and, for the last group, the library's aircraft
 * count.
 */
#include "aircraft_lists.h"

namespace modGearEdit {

GroupAircraft AircraftOfGroup(const AircraftLibrary& lib, int16_t group)
{
    const int16_t first = lib.gGroupStart[size_t(group)];
    // The last group has no following start, so it ends at gAircraftCount.
    const int16_t last = group == lib.gGroupCount ? lib.gAircraftCount
                                                  : int16_t(lib.gGroupStart[size_t(group + 1)] - 1);
    return {first, last};
}

int16_t AircraftAtListEntry(const AircraftLibrary& lib, int16_t groupListIndex, int16_t entry)
{
    // List entry 0 is group 1, hence the + 1.
    return int16_t(lib.gGroupStart[size_t(groupListIndex + 1)] + entry);
}

int16_t AircraftEntryAfterReload(int16_t clicked, int16_t count)
{
    return clicked >= count ? int16_t(count - 1) : clicked;
}

int16_t AircraftEntryToSelect(const AircraftLibrary& lib, int16_t libSelectIndex, int16_t count)
{
    const int16_t entry =
        libSelectIndex != 0 ? int16_t(libSelectIndex - lib.gGroupStart[size_t(lib.gExternalGroup)]) : 0;
    return AircraftEntryAfterReload(entry, count);
}

} // namespace modGearEdit
