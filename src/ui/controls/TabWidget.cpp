#include "ui/controls/TabWidget.h"

#include "ui/controls/Bands.h"

#include <QPaintEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace ui {

void TabWidget::paintEvent(QPaintEvent* event)
{
    if (documentMode()) {
        QTabWidget::paintEvent(event);
        return;
    }
    // As the plain tab control paints its pane: the style's frame in the
    // pane's rectangle.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    QStylePainter p(this);
    ForEachBand(event->region().boundingRect(), [&](const QRect& band) {
        p.setClipRect(band);
        p.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    });
}

} // namespace ui
