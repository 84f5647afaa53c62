/*
 * Makes a transparent image sized for a widget's look, and readies a painter on that image with
 * the widget's own settings.
 */
#include "ui/controls/Kept.h"

#include <QPainter>

namespace ui {

QImage BlankLook(const QWidget& w)
{
    const qreal dpr = w.devicePixelRatio();
    // The image is in device pixels: a 100×40 widget at ratio 1.5 gives a 150×60 image.
    QImage image((QSizeF(w.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

void StartLikeWidget(QPainter& p, const QWidget& w)
{
    p.setLayoutDirection(w.layoutDirection());
    p.setPen(QPen(w.palette().brush(w.foregroundRole()), 1));
    p.setBackground(w.palette().brush(w.backgroundRole()));
    p.setFont(w.font());
}

} // namespace ui
