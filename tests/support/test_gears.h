// Gears that the tests of several folders load, written once so that they
// cannot drift apart. Header only: the tests that include it link gearlib.
#pragma once

#include "current_gear.h"
#include "mod_world.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace testgears {

// The wheels (X longitudinal, Y lateral, inches) and loads of a gear.
struct GearData {
    std::vector<std::pair<double, double>> wheels;
    double gross = 50000;
    double pctOnMain = 100;
    double mainGears = 1;
    double pressure = 180;
};

// The gear as the program's gear analysis leaves it: wheels, loads and mirror
// counts in the gear, the centroid in xcg and ycg.
inline void LoadGear(CurrentGear& gear, const GearData& data, double& xcg, double& ycg)
{
    gear.gWheelCount = static_cast<int16_t>(data.wheels.size());
    for (size_t i = 0; i < data.wheels.size() && i < CurrentGear::kMaxWheels; ++i) {
        gear.gGearX[i + 1] = data.wheels[i].first;
        gear.gGearY[i + 1] = data.wheels[i].second;
    }
    gear.gGrossWeight = data.gross;
    gear.gPctOnMain = data.pctOnMain;
    gear.gMainGears = data.mainGears;
    gear.gTirePressure = data.pressure;
    const auto lib = std::make_unique<AircraftLibrary>();
    modWorld::AnalyzeGear(gear, *lib, gear.gGearX, gear.gGearY, gear.gWheelCount, xcg, ycg);
}

// Lateral spread 250 in, longitudinal 58 in: on the start slab of 25 ft its
// fine zone overlaps the longitudinal joint only.
inline GearData JointOverlapGear()
{
    return GearData{{{-29, -125}, {-29, 125}, {29, -125}, {29, 125}}, 200000, 95, 2, 200};
}

} // namespace testgears
