// Module modWorld: the program-wide message state and the helpers every
// gear procedure shares (number prompt, right-justified fields, the gear
// analysis of every plot).
#pragma once

#include "gear_types.h"
#include "ports.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace modWorld {

struct WorldState {
    std::string gMsgText;
    platform::MsgResult gMsgAnswer = platform::MsgResult::OK;
    std::string gAppDir; // program folder with one trailing "/"
    // Start-up stopped reading the external library file before its end, so
    // the file holds aircraft the group lacks: its first rewrite keeps it.
    bool gExternalFileNotLoaded = false;
};

inline constexpr double kPi = 3.14159265359;

// Asks for a number. False on an empty answer or Cancel (nothing shown) and
// on an answer that is not a number (after the "Incorrect Data Entry" box).
bool InputNumber(std::string_view prompt, std::string_view title, double& value, WorldState& world,
                 platform::MessageBoxPort& box, platform::InputBoxPort& input);

// (width - length) blanks followed by text; a width that leaves less than one
// blank is first raised to length + 1 and written back.
std::string RightJustify(int16_t& width, std::string_view text);

// Contact radius, centroid (xc, yc), mirror-pair counts and, for a gear whose
// record lib.gCurrentAircraft holds no stored grid, the plot grid.
void AnalyzeGear(CurrentGear& gear, const AircraftLibrary& lib, const CurrentGear::WheelArray& X,
                 const CurrentGear::WheelArray& Y, int16_t count, double& xc, double& yc);

} // namespace modWorld
