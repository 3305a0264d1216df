#include "slab_placement.h"

#include <algorithm>
#include <cmath>

namespace pavement {

void ComputeFootprint(PavementModel& pm, const MeshGearInput& gear)
{
    const double mainGearLoad = (gear.gPctOnMain / 100) * gear.gGrossWeight / gear.gMainGears;
    const double wheelLoad = (1.0 / gear.gWheelCount) * mainGearLoad;
    const double area = wheelLoad / gear.gTirePressure; // square inches
    if (pm.PCARectangle) {
        const double L = std::sqrt(area / 0.5227);
        pm.WhlWidth = 0.6 * L;
        pm.WhlLength = 0.8712 * L;
    } else {
        pm.WhlWidth = std::sqrt(area);
        pm.WhlLength = pm.WhlWidth;
    }
}

} // namespace pavement

namespace modAutoMesh {

bool PositionGear(const PavementModel& pm, const MeshGearInput& gear, SlabGear& slab,
                  platform::MessageBoxPort& box)
{
    if (pm.GearAngle != 0 && pm.GearAngle != 90 && pm.Modes)
        box.show(kHexAngleMessage, platform::MsgButtons::OK, platform::MsgIcon::None, "");
    const int n = gear.gWheelCount;
    if (n > SlabGear::kMaxWheels || n < 0)
        return false;

    std::array<double, SlabGear::kMaxWheels + 1> x{}, y{};
    if (pm.GearParallel) {
        slab.gTireSizeX = static_cast<float>(pm.WhlWidth);
        slab.gTireSizeY = static_cast<float>(pm.WhlLength);
    } else {
        slab.gTireSizeX = static_cast<float>(pm.WhlLength);
        slab.gTireSizeY = static_cast<float>(pm.WhlWidth);
    }
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        // Centroid-relative positions are differences of doubles held in single precision.
        if (pm.GearParallel) {
            x[i] = static_cast<float>(gear.gGearY[i] - pm.Ycg);
            y[i] = static_cast<float>(gear.gGearX[i] - pm.Xcg);
        } else {
            x[i] = static_cast<float>(gear.gGearX[i] - pm.Xcg);
            y[i] = static_cast<float>(gear.gGearY[i] - pm.Ycg);
        }
    }
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]);
        ymax = std::max(ymax, y[i]);
    }
    slab.gGearExtentX = static_cast<float>(xmax - xmin);
    slab.gGearExtentY = static_cast<float>(ymax - ymin);
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        // The move to the loaded edge is stored before the offsets are added.
        const float xi = static_cast<float>(x[i] - xmin + double(slab.gTireSizeX) / 2);
        slab.gWheelY[i] = static_cast<float>(y[i] - pm.YCoord);
        slab.gWheelX[i] = static_cast<float>(double(xi) + pm.XCoord);
    }
    return true;
}

} // namespace modAutoMesh
