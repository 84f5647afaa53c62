#include "ui/controls/TabWidget.h"

#include <QPaintEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <algorithm>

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
    const QRect bounds = event->region().boundingRect();
    for (int top = bounds.top(); top <= bounds.bottom(); top += BandRows) {
        p.setClipRect(QRect(bounds.left(), top, bounds.width(), std::min(BandRows, bounds.bottom() + 1 - top)));
        p.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    }
}

} // namespace ui
