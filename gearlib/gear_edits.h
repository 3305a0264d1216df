// Numeric prompts that change the current gear's parameters and a picked
// wheel's coordinates. Every prompt shows the value, the allowed range and
// refuses an out-of-range answer keeping the old value.
#pragma once

#include "gear_types.h"
#include "mod_world.h"

#include <cstdint>

namespace modGearEdit {

struct GearPromptPorts {
    modWorld::WorldState& world;
    platform::MessageBoxPort& box;
    platform::InputBoxPort& input;
};

// Each sets flag true when a new value was accepted and stored. The gross
// load's range follows the library's gross weight of lib.gCurrentAircraft.
void EditGrossLoad(int16_t& flag, CurrentGear& gear, const AircraftLibrary& lib, GearPromptPorts ports);
void EditPctOnMainGears(int16_t& flag, CurrentGear& gear, GearPromptPorts ports);
void EditMainGearCount(int16_t& flag, CurrentGear& gear, GearPromptPorts ports);
void EditTirePressure(int16_t& flag, CurrentGear& gear, GearPromptPorts ports);

// The picked wheel's X (longitudinal) or Y (lateral) coordinate.
void EditSelectedWheelX(int16_t& flag, CurrentGear& gear, int wheel, GearPromptPorts ports);
void EditSelectedWheelY(int16_t& flag, CurrentGear& gear, int wheel, GearPromptPorts ports);

} // namespace modGearEdit
