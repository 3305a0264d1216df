/*
 * Turns the current gear into plot geometry. ComputeGearPlotScale fits the wheel positions,
 * widened by the contact radius, into a picture of the given aspect. PlanGearPlot adds the tire
 * boxes, the grid lines, the centroid symbol and the selected wheel's cross, with h lateral and v
 * longitudinal.
 */
#include "gear_plot.h"

#include <algorithm>

namespace modGearEdit {

GearPlotScale ComputeGearPlotScale(const CurrentGear& g, double r, double aspect)
{
    double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
    for (int i = 1; i <= g.gWheelCount; ++i) {
        if (g.gGearX[i] < minX) minX = g.gGearX[i];
        if (g.gGearX[i] > maxX) maxX = g.gGearX[i];
        if (g.gGearY[i] < minY) minY = g.gGearY[i];
        if (g.gGearY[i] > maxY) maxY = g.gGearY[i];
    }
    // Widening by r keeps each wheel's contact circle inside the box.
    minX -= r;
    maxX += r;
    minY -= r;
    maxY += r;

    // The half ranges are single precision.
    const float hx = float((maxX - minX) * 1.5 / 2);
    const float hy = float((maxY - minY) * 1.2 / 2);
    const double cx = (maxX + minX) / 2;
    const double cy = (maxY + minY) / 2;

    double w, h;
    // The axis with the shorter ratio decides the scale. With hx 150, hy 100 and aspect 2, 1.5 <
    // 2, so the half-width is 100 and the half-height 200; the ratio is compared in single
    // precision.
    if (float(hx / hy) < aspect) {
        w = hy;
        h = hy * aspect;
    } else {
        h = hx;
        w = hx / aspect;
    }
    // top takes the larger X, so the longitudinal axis grows upward.
    return {cy - w, cy + w, cx + h, cx - h};
}

GearPlotPlan PlanGearPlot(const CurrentGear& g, double xcg, double ycg, TireSize tire,
                          double aspect, int16_t selectedWheel)
{
    GearPlotPlan plan;
    const double r = g.gContactRadius;
    const int n = g.gWheelCount;
    plan.scale = ComputeGearPlotScale(g, r, aspect);

    for (int i = 1; i <= n; ++i) {
        const double y0 = g.gGearY[size_t(i)] - tire.width / 2;
        const double x0 = g.gGearX[size_t(i)] - tire.length / 2;
        plan.tires.push_back({y0, x0, y0 + tire.width, x0 + tire.length});
    }

    // A stored grid read from a hand-edited file may hold any count; the
    // lines stop at the 16-bit range the counts are kept in.
    auto lineCount = [](double n) { return int(std::min(n, 32767.0)); };
    if (g.gGridNX > 1) {
        // NX counts lines, not gaps: XMin 0, XMax 100 and NX 5 give a spacing of 25 and lines at
        // 0, 25, 50, 75 and 100.
        const double sx = (g.gGridXMax - g.gGridXMin) / (g.gGridNX - 1);
        for (int k = 0; k <= lineCount(g.gGridNX) - 1; ++k)
            plan.gridLines.push_back({g.gGridYMin, g.gGridXMin + k * sx, g.gGridYMax, g.gGridXMin + k * sx});
    }
    if (g.gGridNY > 1) {
        const double sy = (g.gGridYMax - g.gGridYMin) / (g.gGridNY - 1);
        for (int k = 0; k <= lineCount(g.gGridNY) - 1; ++k)
            plan.gridLines.push_back({g.gGridYMin + k * sy, g.gGridXMin, g.gGridYMin + k * sy, g.gGridXMax});
    }

    const double rc = r / 3;
    plan.centroidH = ycg;
    plan.centroidV = xcg;
    plan.centroidRadius = rc;
    plan.centroidCross = {PlotLine{ycg - rc, xcg, ycg + rc, xcg}, PlotLine{ycg, xcg - rc, ycg, xcg + rc}};

    // A one-wheel gear gets the outline and never the selected-wheel cross.
    if (n == 1) {
        plan.centroidOutline = true;
    } else if (selectedWheel > 0) {
        const double d = 0.6 * r;
        const double wy = g.gGearY[size_t(selectedWheel)], wx = g.gGearX[size_t(selectedWheel)];
        plan.selectedCross = {{wy - d, wx, wy + d, wx}, {wy, wx - d, wy, wx + d}};
    }
    return plan;
}

} // namespace modGearEdit
