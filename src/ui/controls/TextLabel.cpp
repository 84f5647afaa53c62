// Captions and value texts drawn from kept layouts, laid out, placed and
// clipped as a plain label has its style draw them.
#include "ui/controls/TextLabel.h"

#include "ui/controls/Kept.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <memory>

namespace ui {

namespace {

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    qreal advance = 0, naturalWidth = 0, height = 0;
};

// The kept layouts by face and text.
const Laid& LaidOut(const QString& text, const QFont& font, const QString& fontKey, QPaintDevice* device)
{
    static KeptCache<QString, Laid> layouts(TextLabel::KeptLayouts);
    return layouts.get(fontKey + QChar(0) + text, [&] {
        Laid laid;
        laid.layout = std::make_unique<QTextLayout>(text, font, device);
        // As the painter lays out a single line of text in a rectangle.
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        laid.layout->setTextOption(option);
        laid.layout->setCacheEnabled(true);
        laid.layout->beginLayout();
        QTextLine line = laid.layout->createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        laid.layout->endLayout();
        laid.advance = line.horizontalAdvance();
        laid.naturalWidth = line.naturalTextWidth();
        laid.height = line.height();
        return laid;
    });
}

} // namespace

void TextLabel::drawBox(QPainter& p)
{
    // The block diagram's captions have a plain one-pixel box: four lines,
    // the pixels the frame's own rectangle outline covers. Any other frame
    // is drawn by the frame itself; most texts have none.
    if (frameShape() == QFrame::NoFrame)
        return;
    if (frameShape() != QFrame::Box || frameShadow() != QFrame::Plain || lineWidth() != 1 ||
        midLineWidth() != 0 || devicePixelRatio() != 1) {
        drawFrame(&p);
        return;
    }
    const QRect r = frameRect();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The widget's palette is in the colour group of its current state, as
    // a style option made from the widget would hold it.
    const QColor c = palette().color(foregroundRole());
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

bool TextLabel::plainOneLine() const
{
    const QString& t = text();
    if (t.isEmpty() || wordWrap() || buddy() || !isEnabled() || layoutDirection() != Qt::LeftToRight ||
        t.isRightToLeft())
        return false;
    if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        return false;
    if (textInteractionFlags() &
        (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    const QFont& f = font();
    if (f.underline() || f.overline() || f.strikeOut() || style()->inherits("QStyleSheetStyle"))
        return false;
    for (QChar c : t)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (!plainOneLine()) {
        if (keepsBackdrop()) {
            QPainter p(this);
            paintBackdrop(p, *event);
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    paintBackdrop(p, *event);
    drawBox(p);
    if (keyFont_ != p.font() || fontKey_.isEmpty()) {
        keyFont_ = p.font();
        fontKey_ = keyFont_.key();
    }
    const Laid& laid = LaidOut(text(), p.font(), fontKey_, this);
    p.setPen(QPen(palette().brush(foregroundRole()), p.pen().widthF()));
    // The text's rectangle: the contents within the margin, and the indent
    // on the aligned sides (with a frame and no indent, half an x).
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int m = indent();
    if (m < 0 && frameWidth())
        m = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (m > 0) {
        if (a & Qt::AlignLeft)
            box.setLeft(box.left() + m);
        if (a & Qt::AlignRight)
            box.setRight(box.right() - m);
        if (a & Qt::AlignTop)
            box.setTop(box.top() + m);
        if (a & Qt::AlignBottom)
            box.setBottom(box.bottom() - m);
    }
    const QRectF r(box);
    qreal y = 0, boundsX = 0, lineX = 0;
    if (a & Qt::AlignBottom)
        y = r.height() - laid.height;
    else if (a & Qt::AlignVCenter)
        y = (r.height() - laid.height) / 2;
    if (a & Qt::AlignRight) {
        boundsX = r.width() - laid.naturalWidth;
        lineX = r.width() - laid.advance;
    } else if (a & Qt::AlignHCenter) {
        boundsX = (r.width() - laid.naturalWidth) / 2;
        lineX = (r.width() - laid.advance) / 2;
    }
    if (!r.contains(QRectF(r.x() + boundsX, r.y() + y, laid.naturalWidth, laid.height)))
        p.setClipRect(r, Qt::IntersectClip);
    laid.layout->lineAt(0).draw(&p, QPointF(r.x() + lineX, r.y() + y));
}

} // namespace ui
