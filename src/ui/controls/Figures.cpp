// Drawn controls.
#include "ui/controls/Figures.h"

#include "ui/controls/Bands.h"
#include "ui/controls/Kept.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <list>
#include <map>
#include <tuple>

namespace ui {

Led::Led(QWidget* parent) : WithBackdrop(parent) {}

void Led::setColour(const QColor& colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void Led::paintEvent(QPaintEvent* event)
{
    // Every LED of one size and colour looks the same, and the status LEDs
    // change on every poll: each look is drawn once and copied after that.
    using Look = std::tuple<QRgb, int, int, qreal>;
    static std::map<Look, QImage> looks;
    QImage& look = looks[Look(colour_.rgba(), width(), height(), devicePixelRatio())];
    if (look.isNull()) {
        look = BlankLook(*this);
        QPainter p(&look);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(colour_);
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    QPainter p(this);
    paintBackdrop(p, *event);
    p.drawImage(0, 0, look);
}

namespace {
// The boxes holding a copy, the least recently painted first, and the bytes
// of their copies.
std::list<FrameBox*>& Kept()
{
    static std::list<FrameBox*> kept;
    return kept;
}
qsizetype keptBytes = 0;
} // namespace

FrameBox::~FrameBox()
{
    drop();
}

qsizetype FrameBox::KeptBytes()
{
    return keptBytes;
}

void FrameBox::keep(QImage frame)
{
    drop();
    frame_ = std::move(frame);
    keptBytes += frame_.sizeInBytes();
    age_ = Kept().insert(Kept().end(), this);
    while (keptBytes > KeptBudget && Kept().front() != this)
        Kept().front()->drop();
}

void FrameBox::drop()
{
    if (frame_.isNull())
        return;
    keptBytes -= frame_.sizeInBytes();
    frame_ = QImage();
    Kept().erase(age_);
    // Painted directly next time, so that boxes beyond the budget do not
    // draw a copy on every paint.
    paintedOnce_ = false;
}

void FrameBox::paintEvent(QPaintEvent* event)
{
    if (!paintedOnce_ && frame_.isNull()) {
        paintedOnce_ = true;
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const qreal dpr = devicePixelRatio();
    if (frame_.isNull() || frame_.devicePixelRatio() != dpr || !drawnWith(option)) {
        QImage frame = BlankLook(*this);
        QPainter p(&frame);
        StartLikeWidget(p, *this);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, this);
        p.end();
        drawn_ = option;
        font_ = font();
        style_ = style();
        keep(std::move(frame));
    } else if (Kept().back() != this) {
        Kept().splice(Kept().end(), Kept(), age_);
    }
    QPainter p(this);
    for (const QRect& r : event->region())
        ForEachBand(r, [&](const QRect& band) {
            p.drawImage(QRectF(band), frame_,
                        QRectF(QPointF(band.topLeft()) * dpr, QSizeF(band.size()) * dpr));
        });
}

bool FrameBox::drawnWith(const QStyleOptionGroupBox& o) const
{
    const QStyleOptionGroupBox& d = drawn_;
    return style_ == style() && font_ == font() && o.rect == d.rect && o.state == d.state &&
           o.direction == d.direction && o.palette == d.palette && o.text == d.text &&
           o.textAlignment == d.textAlignment && o.textColor == d.textColor && o.lineWidth == d.lineWidth &&
           o.midLineWidth == d.midLineWidth && o.features == d.features && o.subControls == d.subControls &&
           o.activeSubControls == d.activeSubControls;
}

// The bar fills its whole rectangle, so nothing beneath it is painted again
// when it moves.
MeterBar::MeterBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MeterBar::setValue(float value)
{
    value = std::clamp(value, 0.0f, Maximum);
    if (value == value_)
        return;
    const int before = filled();
    value_ = value;
    // Only the rows between the old and the new top of the bar change, and
    // none where both fall on the same pixel row.
    const int after = filled();
    if (after != before)
        update(QRect(0, height() - 1 - std::max(before, after), width(), std::abs(after - before)));
}

int MeterBar::filled() const
{
    return int(float(height() - 2) * value_ / Maximum);
}

void MeterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(40, 40, 40));
    const int top = filled();
    p.fillRect(QRect(1, height() - 1 - top, width() - 2, top), QColor(0, 192, 0));
}

LineFigure::LineFigure(bool falling, QWidget* parent) : QWidget(parent), falling_(falling)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineFigure::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void LineFigure::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour_, 2));
    const QRect r = rect().adjusted(1, 1, -1, -1);
    if (height() <= 2)
        p.drawLine(0, height() / 2, width(), height() / 2);
    else if (width() <= 2)
        p.drawLine(width() / 2, 0, width() / 2, height());
    else if (falling_)
        p.drawLine(r.topLeft(), r.bottomRight());
    else
        p.drawLine(r.bottomLeft(), r.topRight());
}

MuteBox::MuteBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(24, 22);
}

void MuteBox::setValue(int value)
{
    const QSignalBlocker blocker(this);
    setChecked(value != 0);
}

void MuteBox::paintEvent(QPaintEvent*)
{
    // Sixteen boxes of two looks each, all painted again whenever a window
    // is shown: each look is drawn once (per button colour and scale).
    using Look = std::tuple<bool, QRgb, int, int, qreal>;
    static std::map<Look, QImage> looks;
    const QColor button = palette().color(QPalette::Button);
    QImage& look = looks[Look(isChecked(), button.rgba(), width(), height(), devicePixelRatio())];
    if (look.isNull()) {
        look = BlankLook(*this);
        QPainter p(&look);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), button);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(90, 90, 90));
        // The loudspeaker: a box and its cone.
        p.drawRect(4, 8, 5, 6);
        const QPointF cone[] = {{9, 8}, {15, 3}, {15, 19}, {9, 14}};
        p.drawPolygon(cone, 4);
        if (isChecked()) {
            p.setPen(QPen(QColor(255, 0, 0), 2));
            p.drawLine(3, 3, 21, 19);
            p.drawLine(3, 19, 21, 3);
        } else {
            p.setPen(QPen(Qt::black, 1));
            p.drawArc(15, 6, 6, 10, -60 * 16, 120 * 16);
        }
    }
    QPainter p(this);
    p.drawImage(0, 0, look);
}

} // namespace ui
