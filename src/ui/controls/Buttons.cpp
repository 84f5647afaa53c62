#include "ui/controls/Buttons.h"

#include "ui/controls/Kept.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {

// Everything a button's look is drawn from. The palette is known by its
// cache key: equal keys are equal colours (different keys may be equal
// colours too, which only costs a second copy of the look).
struct LookKey {
    QStyle::ControlElement element;
    const QStyle* style;
    QString text;
    QString font;
    qint64 palette;
    int state, features, direction, width, height;
    qreal dpr;
    bool operator==(const LookKey&) const = default;
};

struct LookHash {
    size_t operator()(const LookKey& k) const
    {
        return qHashMulti(0, int(k.element), k.style, k.text, k.font, k.palette, k.state, k.features,
                          k.direction, k.width, k.height, k.dpr);
    }
};

KeptCache<LookKey, QImage, LookHash>& Looks()
{
    static KeptCache<LookKey, QImage, LookHash> looks(PushButton::KeptLooks);
    return looks;
}

// The font's key is slow to make: kept for the last font asked about.
const QString& FontKey(const QFont& font)
{
    static QFont last;
    static QString key;
    if (key.isEmpty() || !(font == last)) {
        last = font;
        key = font.key();
    }
    return key;
}

// Paints `w` as its own paint event would: the style draws `element` from
// `option`, here through a kept copy of what it drew.
void PaintButton(QAbstractButton& w, QStyle::ControlElement element, const QStyleOptionButton& option)
{
    const qreal dpr = w.devicePixelRatio();
    const LookKey key{element,
                      w.style(),
                      option.text,
                      FontKey(w.font()),
                      w.palette().cacheKey(),
                      int(option.state),
                      int(option.features),
                      int(option.direction),
                      option.rect.width(),
                      option.rect.height(),
                      dpr};
    const QImage& look = Looks().get(key, [&] {
        QImage image = BlankLook(w);
        QPainter p(&image);
        StartLikeWidget(p, w);
        w.style()->drawControl(element, &option, &p, &w);
        p.end();
        return image;
    });
    QPainter p(&w);
    p.drawImage(QPointF(option.rect.topLeft()), look);
}

} // namespace

// A button with an icon is drawn as usual: the icon is not part of the key.
void PushButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.icon.isNull())
        return QPushButton::paintEvent(event);
    PaintButton(*this, QStyle::CE_PushButton, option);
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.icon.isNull())
        return QCheckBox::paintEvent(event);
    PaintButton(*this, QStyle::CE_CheckBox, option);
}

void RadioButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.icon.isNull())
        return QRadioButton::paintEvent(event);
    PaintButton(*this, QStyle::CE_RadioButton, option);
}

} // namespace ui
