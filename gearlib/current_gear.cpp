#include "current_gear.h"

#include "numtext.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

// Rounds half to even to a 16-bit whole number; values beyond its range
// take the nearest bound.
double roundToInt16(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(std::nearbyint(v), -32768.0, 32767.0);
}

bool sameSingle(double current, float stored) { return static_cast<float>(current) == stored; }

} // namespace

namespace modGearEdit {

bool GearMatchesRecord(const AircraftLibrary& lib, const CurrentGear& gear, int n)
{
    if (gear.gWheelCount != lib.gACWheelCount[n])
        return false;
    if (!sameSingle(gear.gGrossWeight, lib.gACGrossWeight[n]) ||
        !sameSingle(gear.gMainGears, lib.gACMainGears[n]) ||
        !sameSingle(gear.gPctOnMain, lib.gACPctOnMain[n]) ||
        !sameSingle(gear.gTirePressure, lib.gACTirePressure[n]))
        return false;
    const int wheels = std::min<int>(gear.gWheelCount, AircraftLibrary::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        if (!sameSingle(gear.gGearX[i], lib.gACWheelX[n][i]) ||
            !sameSingle(gear.gGearY[i], lib.gACWheelY[n][i]))
            return false;
    }
    return true;
}

void LoadGearFromLibrary(const AircraftLibrary& lib, CurrentGear& gear, int16_t n)
{
    assert(n >= 0 && n <= AircraftLibrary::kMaxAircraft);
    gear.gAircraftName = lib.gACName[n];
    gear.gGrossWeight = lib.gACGrossWeight[n];
    gear.gMainGears = lib.gACMainGears[n];
    gear.gPctOnMain = lib.gACPctOnMain[n];
    gear.gWheelCount = lib.gACWheelCount[n];
    const int wheels = std::clamp<int>(gear.gWheelCount, 0, AircraftLibrary::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        gear.gGearX[i] = lib.gACWheelX[n][i];
        gear.gGearY[i] = lib.gACWheelY[n][i];
    }
    gear.gTirePressure = lib.gACTirePressure[n];
    gear.gCoverages = lib.gACCoverages[n];
    gear.gGridXMin = lib.gACGridXMin[n];
    gear.gGridXMax = lib.gACGridXMax[n];
    gear.gGridNX = lib.gACGridNX[n];
    gear.gGridYMin = lib.gACGridYMin[n];
    gear.gGridYMax = lib.gACGridYMax[n];
    gear.gGridNY = lib.gACGridNY[n];
    gear.gRigidCutoff = 3.0;
}

bool StoreGearInLibrary(AircraftLibrary& lib, const CurrentGear& gear, int16_t n)
{
    assert(n >= 1 && n <= AircraftLibrary::kMaxAircraft);
    if (gear.gWheelCount > AircraftLibrary::kMaxWheels)
        return false;
    // Looked at before this store overwrites it.
    const bool storedGrid = lib.gACGridNX[n] != 0 && lib.gACGridNY[n] != 0;

    lib.gACName[n] = gear.gAircraftName;
    lib.gACGrossWeight[n] = static_cast<float>(gear.gGrossWeight);
    lib.gACMainGears[n] = static_cast<float>(gear.gMainGears);
    lib.gACPctOnMain[n] = static_cast<float>(gear.gPctOnMain);
    lib.gACWheelCount[n] = gear.gWheelCount;
    for (int i = 1; i <= gear.gWheelCount; ++i) {
        lib.gACWheelX[n][i] = static_cast<float>(gear.gGearX[i]);
        lib.gACWheelY[n][i] = static_cast<float>(gear.gGearY[i]);
    }
    lib.gACTirePressure[n] = static_cast<float>(gear.gTirePressure);
    lib.gACCoverages[n] = gear.gCoverages;
    lib.gACGridXMin[n] = gear.gGridXMin;
    lib.gACGridXMax[n] = gear.gGridXMax;
    lib.gACGridYMin[n] = gear.gGridYMin;
    lib.gACGridYMax[n] = gear.gGridYMax;
    lib.gACGridNX[n] = storedGrid ? roundToInt16(gear.gGridNX) : 0;
    lib.gACGridNY[n] = storedGrid ? roundToInt16(gear.gGridNY) : 0;
    return true;
}

void FindNearestWheel(const CurrentGear::WheelArray& X, const CurrentGear::WheelArray& Y,
                      int16_t count, double px, double py, double& distance, int16_t& wheel)
{
    distance = 1e20;
    const int wheels = std::min<int>(count, CurrentGear::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        double d = std::sqrt((X[i] - px) * (X[i] - px) + (Y[i] - py) * (Y[i] - py));
        if (d < distance) {
            distance = d;
            wheel = static_cast<int16_t>(i);
        }
    }
}

void ClearWheelSelection(GearEditState& edit, int16_t& StartWheelIndex, WheelSelectionView& view)
{
    StartWheelIndex = 0;
    view.setWheelSelectionCaptions("Se&lect", "", "");
    edit.gWheelEditMode = WheelEditMode::None;
    edit.gPrevWheelEditMode = WheelEditMode::None;
}

GearChangeDecision CheckGearChanged(const AircraftLibrary& lib, const CurrentGear& gear,
                                    GearEditState& edit, modWorld::WorldState& world,
                                    platform::MessageBoxPort& box)
{
    using platform::MsgResult;
    edit.gListClickState = ListClickState::Check;
    if (GearMatchesRecord(lib, gear, lib.gCurrentAircraft))
        return GearChangeDecision::Proceed;

    world.gMsgText = "Data for the current gear has changed.\r\n\r\n"
                     "Do you want to save the new data?";
    world.gMsgAnswer = box.show(world.gMsgText, platform::MsgButtons::YesNoCancel,
                                platform::MsgIcon::None, "Save Current Data?");
    if (world.gMsgAnswer == MsgResult::Yes || world.gMsgAnswer == MsgResult::No) {
        edit.gListClickState = ListClickState::NoCheck;
        return world.gMsgAnswer == MsgResult::Yes ? GearChangeDecision::SaveThenReload
                                                  : GearChangeDecision::Reload;
    }
    edit.gListClickState = ListClickState::Ignore;
    return GearChangeDecision::Revert;
}

std::array<std::string, 5> ShowGearParameters(const CurrentGear& gear)
{
    std::array<std::string, 5> texts;
    texts[gRowGrossWeight] = platform::formatMask(gear.gGrossWeight, "#,###,##0");
    texts[gRowPctOnMain] = platform::formatMask(gear.gPctOnMain, "0.00");
    texts[gRowMainGears] = platform::formatMask(gear.gMainGears, "0");
    texts[gRowWheels] = platform::formatMask(gear.gWheelCount, "0");
    texts[gRowTirePressure] = platform::formatMask(gear.gTirePressure, "0.0");
    return texts;
}

} // namespace modGearEdit
