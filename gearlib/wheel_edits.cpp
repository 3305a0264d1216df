#include "wheel_edits.h"

namespace modGearEdit {

bool WheelCanBeRemoved(const CurrentGear& gear)
{
    return gear.gWheelCount != 1;
}

void RemoveWheel(CurrentGear& gear, int16_t wheel)
{
    // The last place keeps its old wheel; nothing reads beyond gWheelCount.
    for (int i = wheel; i < gear.gWheelCount; ++i) {
        gear.gGearX[size_t(i)] = gear.gGearX[size_t(i + 1)];
        gear.gGearY[size_t(i)] = gear.gGearY[size_t(i + 1)];
    }
    gear.gWheelCount -= 1;
}

int16_t AddWheel(CurrentGear& gear, double x, double y)
{
    if (gear.gWheelCount >= CurrentGear::kMaxWheels)
        return 0;
    gear.gWheelCount += 1;
    MoveWheel(gear, gear.gWheelCount, x, y);
    return gear.gWheelCount;
}

void MoveWheel(CurrentGear& gear, int16_t wheel, double x, double y)
{
    gear.gGearX[size_t(wheel)] = x;
    gear.gGearY[size_t(wheel)] = y;
}

} // namespace modGearEdit
