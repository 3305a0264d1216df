// Geometry of the gear plot: the user scale that keeps the gear's aspect.
// Lengths in inches; the plot's horizontal axis is the lateral Y, its
// vertical axis the longitudinal X.
#pragma once

#include "gear_types.h"

struct GearPlotScale {
    double left = 0, right = 0; // horizontal (Y) edges
    double top = 0, bottom = 0; // vertical (X) edges
};

// The scale for a picture of the given height / width ratio; r is the
// contact radius that widens the wheels' bounding box.
GearPlotScale ComputeGearPlotScale(const CurrentGear& gear, double r, double aspect);
