// Changes of the external group: insertion of the current gear under a new
// name in name order, and removal of an external aircraft, and the library
// commands Add, Save and Remove built on them. The built-in groups never move.
#pragma once

#include "external_library.h"
#include "gear_types.h"
#include "mod_world.h"

#include <cstdint>
#include <functional>
#include <string>

namespace modFileProcedures {

// Compares two names by the user's locale, ignoring case: < 0, 0 or > 0.
using NameCompare = std::function<int(const std::string&, const std::string&)>;

// Case-folded byte comparison, for where no locale collation is at hand.
int CompareNamesIgnoringCase(const std::string& a, const std::string& b);

inline constexpr const char* kEndEntryName = "ZZZZZZZZZZZZZZZZZZ"; // 18 letters Z

// Inserts the current gear as external aircraft `name` and returns its index
// (the next group click selects it), or 0 when refused: the group already
// holds the name (after the "Inserting Current Aircraft" box), the library
// is full, or the gear does not fit a record (after a box saying so).
int16_t InsertCurrentAircraft(const std::string& name, AircraftLibrary& lib, CurrentGear& gear,
                              modWorld::WorldState& world, platform::MessageBoxPort& box,
                              const NameCompare& compare = CompareNamesIgnoringCase);

// True when the current aircraft lies in the external group.
bool CurrentAircraftIsExternal(const AircraftLibrary& lib);

// Moves the records after the current aircraft one index down over it and
// shortens the library by one.
void RemoveCurrentAircraft(AircraftLibrary& lib);

// ---- The library commands ----

// Add: inserts the current gear as `name`, reads the current aircraft back
// into the gear and rewrites the file. Returns the new aircraft's index, 0
// when refused (nothing changed).
int16_t AddCurrentAircraft(const std::string& name, AircraftLibrary& lib, CurrentGear& gear,
                           modWorld::WorldState& world, platform::MessageBoxPort& box,
                           const NameCompare& compare = CompareNamesIgnoringCase,
                           LibraryFiles& files = PosixLibraryFiles());

enum class SaveOutcome {
    NotSaved,   // not confirmed, or the gear does not fit a record (after a box saying so)
    Saved,      // an external aircraft: its record replaced and the file rewritten
    AddInstead, // a built-in aircraft, and the user asked to add it: the Add command follows
};

// Save: asks, then replaces an external aircraft's record by the current gear.
SaveOutcome SaveCurrentAircraft(AircraftLibrary& lib, const CurrentGear& gear,
                                modWorld::WorldState& world, platform::MessageBoxPort& box,
                                LibraryFiles& files = PosixLibraryFiles());

// Remove: refuses a built-in aircraft (after a box), asks, then removes the
// external one, reads the aircraft now at its index into the gear and
// rewrites the file. True when removed: the group list then shows
// lib.gCurrentAircraft's place.
bool RemoveAircraftFromLibrary(AircraftLibrary& lib, CurrentGear& gear, modWorld::WorldState& world,
                               platform::MessageBoxPort& box,
                               LibraryFiles& files = PosixLibraryFiles());

} // namespace modFileProcedures
