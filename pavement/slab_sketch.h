// Geometry of the slab sketch on the "Pavement Structure" tab: the slab's
// outline at scale, the axes along the loaded edge and the centre line, and
// the tire footprints of the gear placed on the slab.
#pragma once

#include "pavement_model.h"

#include <array>
#include <vector>

namespace pavement {

// The sketch is in twips, origin at the picture's top left, y downwards; the
// picture is 2895 twips square with its centre at 1448, 1448.
struct SketchLine {
    double x1, y1, x2, y2;
};

struct SlabSketchFrame {
    // Bottom edge left to right, right edge upwards, top edge right to left,
    // left edge downwards: drawn in this order and direction.
    std::array<SketchLine, 4> edges;
    // Along the centre line to the picture's right side, and up the loaded
    // edge to its top.
    std::array<SketchLine, 2> axes;
    // Top left corners of the "X" and "Y" labels.
    float xLabelLeft, xLabelTop, yLabelLeft, yLabelTop;
};

// The outline for the slab size: a side of 25 ft is 2000 twips long, or 1000
// when a side exceeds 28.5 ft. Sets SlabLeft, SlabRight, SlabTop, SlabBottom.
SlabSketchFrame SketchSlabOutline(PavementModel& pm);

struct SketchBox {
    double left, top, width, height;
};

struct SketchFootprintsResult {
    std::vector<SketchBox> boxes;
    // PositionGear's angle warning: the tab shows kHexAngleMessage before it
    // draws the boxes.
    bool angleWarning = false;
};

// Places the gear on the slab (tire footprint, then PositionGear) and returns
// the footprints to draw, one a wheel, at the sketch's scale: ScaleFactor
// twips an inch, 6.67, or 3.33 when a side exceeds 28.5 ft. A gear the slab
// gear cannot hold gives none; a footprint whose numbers are not finite is
// left out.
SketchFootprintsResult SketchFootprints(PavementModel& pm, const MeshGearInput& gear,
                                        SlabGear& slab);

} // namespace pavement
