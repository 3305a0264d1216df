// The current gear: copies between it and a library record, the nearest
// wheel, the gear analysis of every plot, the change test before another
// aircraft is selected, and the texts of the parameter grid.
#pragma once

#include "gear_types.h"
#include "mod_world.h"

#include <array>
#include <cstdint>
#include <string>

namespace modGearEdit {

// Copies record n (1..200) into the current gear, widening to double
// precision. Wheels above the record's count keep what they held.
void LoadGearFromLibrary(const AircraftLibrary& lib, CurrentGear& gear, int16_t n);

// Copies the current gear into record n, rounding to single precision. A
// gear of more than 24 wheels does not fit a record: nothing is stored and
// the result is false.
bool StoreGearInLibrary(AircraftLibrary& lib, const CurrentGear& gear, int16_t n);

// Wheel of 1..count nearest to (px, py); the lower number wins a tie. wheel
// is written only when some wheel is nearer than 1e20.
void FindNearestWheel(const CurrentGear::WheelArray& X, const CurrentGear::WheelArray& Y,
                      int16_t count, double px, double py, double& distance, int16_t& wheel);

// The change rule: wheel count, gross weight, main gears, percent on main
// gears, tire pressure and every wheel, rounded to single precision, equal
// record n's.
bool GearMatchesRecord(const AircraftLibrary& lib, const CurrentGear& gear, int n);

// What a list click does after the change check.
enum class GearChangeDecision {
    Proceed,        // the gear is unchanged: the click goes on
    SaveThenReload, // Yes: save, read the gear back from its record, then the click
    Reload,         // No: read the gear back from its record, dropping the edits, then the click
    Revert,         // Cancel: the lists show what they showed before, the edits stay
};

// Asks "Save Current Data?" when the gear differs from record
// lib.gCurrentAircraft (compared in single precision). Leaves gListClickState
// in the state the window carries the decision out in: NoCheck after Yes or
// No, Ignore after Cancel, Check when unchanged.
GearChangeDecision CheckGearChanged(const AircraftLibrary& lib, const CurrentGear& gear,
                                    GearEditState& edit, modWorld::WorldState& world,
                                    platform::MessageBoxPort& box);

// What closing the main window does after the change check.
enum class ClosingDecision {
    Close,         // the gear is unchanged, or No: the edits are dropped
    SaveThenClose, // Yes: the Save command first
    StayOpen,      // Cancel
};

// The change check before the main window closes: the same rule and answers,
// the question ending "before returning to windows?".
ClosingDecision CheckGearChangedBeforeClosing(const AircraftLibrary& lib, const CurrentGear& gear,
                                              modWorld::WorldState& world,
                                              platform::MessageBoxPort& box);


// Rows of the parameter grid GrdParms.
inline constexpr int gRowGrossWeight = 0;
inline constexpr int gRowPctOnMain = 1;
inline constexpr int gRowMainGears = 2;
inline constexpr int gRowWheels = 3;
inline constexpr int gRowTirePressure = 4;

// Texts of the grid's value column, by row. The window writes them into
// column 1, leaves the current cell on the tire-pressure row and then
// yields to the event loop.
std::array<std::string, 5> ShowGearParameters(const CurrentGear& gear);

} // namespace modGearEdit
