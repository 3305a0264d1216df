// Geometry of the gear plot on the "Airplane Selection" tab: its user scale,
// the tire boxes, the grid lines, the centroid symbol and the cross of the
// selected wheel. Lengths in inches; the plot's horizontal axis h is the
// lateral Y, its vertical axis v the longitudinal X.
#pragma once

#include "gear_types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace modGearEdit {

struct GearPlotScale {
    double left = 0, right = 0; // horizontal (Y) edges
    double top = 0, bottom = 0; // vertical (X) edges
};

// The scale for a picture of the given height / width ratio; r is the
// contact radius that widens the wheels' bounding box.
GearPlotScale ComputeGearPlotScale(const CurrentGear& gear, double r, double aspect);

struct PlotLine {
    double h1, v1, h2, v2;
    bool operator==(const PlotLine&) const = default;
};

// Corners (h1, v1) and (h2, v2).
struct PlotBox {
    double h1, v1, h2, v2;
    bool operator==(const PlotBox&) const = default;
};

// A tire's footprint: width along Y, length along X.
struct TireSize {
    double width, length;
};

struct GearPlotPlan {
    GearPlotScale scale;
    std::vector<PlotBox> tires; // filled, wheel 1 first
    // Lines at the grid's X positions, then at its Y positions.
    std::vector<PlotLine> gridLines;
    // The centroid symbol: a circle of radius centroidRadius at (centroidH,
    // centroidV) whose quarters 0-90 and 180-270 are filled and the others
    // drawn in the background colour, then the two lines of its cross.
    double centroidH = 0, centroidV = 0, centroidRadius = 0;
    std::array<PlotLine, 2> centroidCross{};
    // A one-wheel gear: the symbol's circle once more in the background colour.
    bool centroidOutline = false;
    // The white cross of the selected wheel: none, or its two lines.
    std::vector<PlotLine> selectedCross;
};

// The plan of a gear of at least one wheel after its analysis, which gave the
// contact radius and the centroid (xcg, ycg). selectedWheel is the wheel the
// cross marks, 0 for none.
GearPlotPlan PlanGearPlot(const CurrentGear& gear, double xcg, double ycg, TireSize tire,
                          double aspect, int16_t selectedWheel);

} // namespace modGearEdit
