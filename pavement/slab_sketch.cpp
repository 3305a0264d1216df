/*
 * Builds the slab sketch in twips from the model. SketchSlabOutline writes the slab bounds into
 * PavementModel, and SketchFootprints reads SlabLeft back from there, so the outline must be
 * redrawn first after a size change. Footprints are placed through ComputeFootprint and
 * PositionGear, then scaled by ScaleFactor.
 */
#include "slab_sketch.h"

#include "slab_placement.h"

#include <cmath>

namespace pavement {

namespace {

constexpr float kCentre = 1448;
constexpr double kPictureSide = 2895;

bool largeSlab(const PavementModel& pm)
{
    return pm.XDimension > 28.5f || pm.YDimension > 28.5f;
}

} // namespace

SlabSketchFrame SketchSlabOutline(PavementModel& pm)
{
    // At 25 ft, hx is 1000 and the side is 2000 twips; a 30 ft side uses 50 and gives a half side
    // of 600.
    const float c = largeSlab(pm) ? 50.0f : 25.0f;
    const float hx = pm.XDimension / c * 1000;
    const float hy = pm.YDimension / c * 1000;
    pm.SlabLeft = kCentre - hx;
    pm.SlabRight = kCentre + hx;
    pm.SlabTop = kCentre - hy;
    pm.SlabBottom = kCentre + hy;

    const double l = pm.SlabLeft, r = pm.SlabRight, t = pm.SlabTop, b = pm.SlabBottom;
    SlabSketchFrame f{};
    f.edges = {{{l, b, r, b}, {r, b, r, t}, {r, t, l, t}, {l, t, l, b}}};
    // The axes run from the loaded edge to the picture's right side and up to its top at y 0.
    f.axes = {{{l, kCentre, kPictureSide, kCentre}, {l, kCentre, l, 0}}};
    f.xLabelLeft = pm.SlabRight + 120;
    f.xLabelTop = 1148;
    f.yLabelLeft = pm.SlabLeft + 120;
    f.yLabelTop = pm.SlabTop - 300;
    return f;
}

SketchFootprintsResult SketchFootprints(PavementModel& pm, const MeshGearInput& gear,
                                        SlabGear& slab)
{
    slab.gInteriorCase = false;
    ComputeFootprint(pm, gear);
    const GearPlacement placement = PositionGear(pm, gear, slab);
    // At 6.67 twips an inch, 25 ft (300 inches) gives about 2001 twips, matching the 2000-twip
    // outline; 3.33 matches the halved one. ScaleFactor is set even when nothing is placed.
    pm.ScaleFactor = largeSlab(pm) ? 3.33f : 6.67f;
    SketchFootprintsResult result;
    result.angleWarning = placement.angleWarning;
    if (!placement.placed)
        return result;

    const double sc = pm.ScaleFactor;
    // Angles between 0 and 90 are placed as for 90 and drawn so.
    const double across = pm.GearAngle == 0 ? pm.WhlWidth : pm.WhlLength;
    const double along = pm.GearAngle == 0 ? pm.WhlLength : pm.WhlWidth;
    for (int i = 1; i <= gear.gWheelCount; ++i) {
        const double x = slab.gWheelX[size_t(i)];
        const double y = slab.gWheelY[size_t(i)];
        const double left = pm.SlabLeft + sc * (x - across / 2);
        // Wheel y is measured from the centre line, so it is drawn from kCentre, while x is drawn
        // from the loaded edge at SlabLeft.
        const double top = kCentre + sc * (y - along / 2);
        if (std::isfinite(left) && std::isfinite(top) && std::isfinite(across) &&
            std::isfinite(along))
            result.boxes.push_back({left, top, sc * across, sc * along});
    }
    return result;
}

} // namespace pavement
