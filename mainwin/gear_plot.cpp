/*
 * Finds the user scale of the gear plot. The wheels' box, widened by the contact radius, is padded
 * to 1.5 times along X and 1.2 times along Y, then stretched on one axis to the picture's ratio.
 * Top exceeds bottom, so X grows upward.
 */
#include "gear_plot.h"

GearPlotScale ComputeGearPlotScale(const CurrentGear& g, double r, double aspect)
{
    double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
    for (int i = 1; i <= g.gWheelCount; ++i) {
        if (g.gGearX[i] < minX) minX = g.gGearX[i];
        if (g.gGearX[i] > maxX) maxX = g.gGearX[i];
        if (g.gGearY[i] < minY) minY = g.gGearY[i];
        if (g.gGearY[i] > maxY) maxY = g.gGearY[i];
    }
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
    // With hx = 150, hy = 100 and aspect 0.75, the ratio 1.5 is not below the aspect. This gives h
    // = 150 and w = 200: a 300 by 400 span, ratio 0.75.
    if (float(hx / hy) < aspect) {
        w = hy;
        h = hy * aspect;
    } else {
        h = hx;
        w = hx / aspect;
    }
    return {cy - w, cy + w, cx + h, cx - h};
}
