/*
 * Sizes one tire's footprint from the current gear's loads and places every wheel on the slab.
 * PositionGear runs PlaceAtLoadedEdge and then MoveByOffsets. Both read the WhlWidth and WhlLength
 * that ComputeFootprint leaves in PavementModel, so it must run first. They also read the centroid
 * Xcg and Ycg from the model.
 */
#include "slab_placement.h"

#include <algorithm>
#include <cmath>

namespace pavement {

void ComputeFootprint(PavementModel& pm, const MeshGearInput& gear)
{
    // Example: 50% of 100000 lb over 2 main gears gives 25000 lb a gear; 4 wheels give 6250 lb a
    // wheel; at 200 psi that is 31.25 square inches.
    const double mainGearLoad = (gear.gPctOnMain / 100) * gear.gGrossWeight / gear.gMainGears;
    const double wheelLoad = (1.0 / gear.gWheelCount) * mainGearLoad;
    const double area = wheelLoad / gear.gTirePressure; // square inches
    if (pm.PCARectangle) {
        // Since 0.6 times 0.8712 is 0.5227, the rectangle keeps the area A. For 31.25, L is about
        // 7.73, giving 4.64 by 6.74 inches.
        const double L = std::sqrt(area / 0.5227);
        pm.WhlWidth = 0.6 * L;
        pm.WhlLength = 0.8712 * L;
    } else {
        pm.WhlWidth = std::sqrt(area);
        pm.WhlLength = pm.WhlWidth;
    }
}

void PlaceAtLoadedEdge(const PavementModel& pm, const MeshGearInput& gear, SlabGear& slab)
{
    const size_t n = static_cast<size_t>(gear.gWheelCount);
    // A parallel gear puts the tire width along slab x; any other angle swaps the two dimensions.
    if (pm.GearParallel) {
        slab.gTireSizeX = static_cast<float>(pm.WhlWidth);
        slab.gTireSizeY = static_cast<float>(pm.WhlLength);
    } else {
        slab.gTireSizeX = static_cast<float>(pm.WhlLength);
        slab.gTireSizeY = static_cast<float>(pm.WhlWidth);
    }
    for (size_t i = 1; i <= n; ++i) {
        // Centroid-relative positions are differences of doubles held in single precision.
        if (pm.GearParallel) {
            // Parallel swaps the axes, laying the gear's lateral y along slab x.
            slab.gWheelX[i] = static_cast<float>(gear.gGearY[i] - pm.Ycg);
            slab.gWheelY[i] = static_cast<float>(gear.gGearX[i] - pm.Xcg);
        } else {
            slab.gWheelX[i] = static_cast<float>(gear.gGearX[i] - pm.Xcg);
            slab.gWheelY[i] = static_cast<float>(gear.gGearY[i] - pm.Ycg);
        }
    }
    // The extremes start at 0 rather than at the first wheel, so the extents and xmin always take
    // in the centroid's 0.
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (size_t i = 1; i <= n; ++i) {
        xmin = std::min(xmin, slab.gWheelX[i]);
        xmax = std::max(xmax, slab.gWheelX[i]);
        ymin = std::min(ymin, slab.gWheelY[i]);
        ymax = std::max(ymax, slab.gWheelY[i]);
    }
    slab.gGearExtentX = static_cast<float>(double(xmax) - xmin);
    slab.gGearExtentY = static_cast<float>(double(ymax) - ymin);
    // Shifts the wheels so the smallest x sits half a tire in: with xmin at -30 and a tire 10
    // wide, that wheel moves to 5, putting its tire edge on the loaded edge.
    for (size_t i = 1; i <= n; ++i)
        slab.gWheelX[i] =
            static_cast<float>(double(slab.gWheelX[i]) - xmin + double(slab.gTireSizeX) / 2);
}

void MoveByOffsets(const PavementModel& pm, int16_t wheelCount, SlabGear& slab)
{
    for (size_t i = 1; i <= static_cast<size_t>(wheelCount); ++i) {
        // YCoord is subtracted from y, while XCoord is added to x.
        slab.gWheelY[i] = static_cast<float>(double(slab.gWheelY[i]) - pm.YCoord);
        slab.gWheelX[i] = static_cast<float>(double(pm.XCoord) + slab.gWheelX[i]);
    }
}

GearPlacement PositionGear(const PavementModel& pm, const MeshGearInput& gear, SlabGear& slab)
{
    GearPlacement result;
    // The warning is set before the wheel count check, so the caller gets it even for a gear that
    // is not placed.
    result.angleWarning = pm.GearAngle != 0 && pm.GearAngle != 90 && pm.Modes;
    // A negative count is refused too, and leaves the slab untouched.
    if (gear.gWheelCount > SlabGear::kMaxWheels || gear.gWheelCount < 0)
        return result;
    PlaceAtLoadedEdge(pm, gear, slab);
    MoveByOffsets(pm, gear.gWheelCount, slab);
    result.placed = true;
    return result;
}

} // namespace pavement
