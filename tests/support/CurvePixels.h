// Reading a drawn response graph as a person reads it: where a curve of one
// colour reaches its top, and a widget as a scaled display shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace testing_support {

// The highest row a curve of `colour` reaches, and the middle of the columns
// where it does; row -1 when the colour is nowhere.
struct CurveTop {
    int row = -1;
    double column = -1;
};

inline CurveTop HighestPoint(const QImage& picture, QColor colour)
{
    const QRgb rgb = colour.rgb();
    for (int y = 0; y < picture.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == rgb) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            return {y, (first + last) / 2.0};
    }
    return {};
}

// The topmost row of `colour` in column x; -1 when it is not there.
inline int TopRow(const QImage& picture, int x, QColor colour)
{
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(x, y) == colour.rgb())
            return y;
    return -1;
}

// The widget painted as a display with `ratio` device pixels to a pixel shows
// it (1.25 at 120 dots per inch), in device pixels.
inline QImage RenderedAt(QWidget* widget, qreal ratio)
{
    QPixmap device(widget->size() * ratio);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::gray);
    widget->render(&device);
    return device.toImage();
}

} // namespace testing_support
