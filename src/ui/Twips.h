// Window geometry is given in twips: 1/1440 inch, 15 twips per pixel at 96
// dots per inch. Geometry is laid out at 96 dpi; Qt scales the pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace ui {

inline constexpr double TwipsPerPixel = 15.0;

inline int TwipsToPx(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}
inline double PxToTwips(int px)
{
    return px * TwipsPerPixel;
}

inline QRect TwipsRect(double left, double top, double width, double height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

} // namespace ui
