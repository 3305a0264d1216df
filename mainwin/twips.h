// Window positions are kept in twips (1/1440 inch); the screen has 15 twips
// per pixel at 96 dots per inch.
#pragma once

#include <QRect>
#include <cmath>

namespace twips {

inline constexpr double kPerPixel = 15.0;

inline int toPx(double tw) { return int(std::lround(tw / kPerPixel)); }
inline double fromPx(double px) { return px * kPerPixel; }
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

} // namespace twips
