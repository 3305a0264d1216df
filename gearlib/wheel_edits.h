// Wheel edits of the current gear: a wheel added, moved or removed. Wheels
// are numbered from 1; coordinates are X longitudinal, Y lateral, inches.
#pragma once

#include "gear_types.h"

#include <cstdint>

namespace modGearEdit {

// A gear keeps at least one wheel: Remove is refused on a one-wheel gear.
bool WheelCanBeRemoved(const CurrentGear& gear);

// Removes wheel `wheel`: the wheels after it move down one number, X and Y
// together, keeping their order.
void RemoveWheel(CurrentGear& gear, int16_t wheel);

// Adds a wheel at (x, y) after the others and returns its number; 0, with the
// gear unchanged, when the gear already holds CurrentGear::kMaxWheels.
int16_t AddWheel(CurrentGear& gear, double x, double y);

void MoveWheel(CurrentGear& gear, int16_t wheel, double x, double y);

} // namespace modGearEdit
