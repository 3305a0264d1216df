// The two aircraft lists of the "Airplane Selection" tab: which library
// records a group lists, and which record an entry of the aircraft list names.
#pragma once

#include "gear_types.h"

#include <cstdint>

namespace modGearEdit {

// Library indexes first to last (both included) of group `group` (1 to
// gGroupCount); last is first - 1 for an empty group. The last group ends at
// gAircraftCount.
struct GroupAircraft {
    int16_t first;
    int16_t last;
};
GroupAircraft AircraftOfGroup(const AircraftLibrary& lib, int16_t group);

// The library index of entry `entry` (from 0) of the aircraft list while the
// group list's entry `groupListIndex` (from 0) is selected.
int16_t AircraftAtListEntry(const AircraftLibrary& lib, int16_t groupListIndex, int16_t entry);

// The aircraft list entry selected after a reload, for the entry the user had
// clicked when the list has count entries now: the last one of a shorter list.
int16_t AircraftEntryAfterReload(int16_t clicked, int16_t count);

// The entry a group click selects in its refilled list of count entries: the
// entry of library index libSelectIndex in the external group when that is
// not 0 (after Add, Save or Remove), else the first; the last of a shorter
// list, and -1 for an empty one.
int16_t AircraftEntryToSelect(const AircraftLibrary& lib, int16_t libSelectIndex, int16_t count);

} // namespace modGearEdit
