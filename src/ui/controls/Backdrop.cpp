#include "ui/controls/Backdrop.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace ui {

void Backdrop::paint(QPainter& p, const QPaintEvent& event)
{
    if (kept() && image_.devicePixelRatio() == owner_->devicePixelRatio()) {
        p.drawImage(QPoint(0, 0), image_);
        return;
    }
    if (kept()) {
        // Moved to a screen of another scale: painted as a plain control
        // from the next repaint on.
        image_ = QImage();
        QTimer::singleShot(0, owner_, [w = owner_] {
            w->setAttribute(Qt::WA_OpaquePaintEvent, false);
            w->update();
        });
        return;
    }
    take(p, event);
}

void Backdrop::take(QPainter& p, const QPaintEvent& event)
{
    // Only the window's own picture (not a grab into a pixmap) holds what
    // was painted beneath, and only where this paint covers the whole
    // control: elsewhere it still holds the control's last look.
    QBackingStore* store = owner_->backingStore();
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image)
        return;
    if (!(QRegion(owner_->rect()) - event.region()).isEmpty())
        return;
    const auto* picture = static_cast<const QImage*>(device);
    const QRect source = p.deviceTransform().mapRect(QRectF(owner_->rect())).toAlignedRect();
    if (!picture->rect().contains(source))
        return;
    image_ = picture->copy(source);
    image_.setDevicePixelRatio(owner_->devicePixelRatio());
    if (owner_->parentWidget())
        parentPalette_ = owner_->parentWidget()->palette();
    // Not changed in the middle of the window's repaint.
    QTimer::singleShot(0, owner_, [this] { owner_->setAttribute(Qt::WA_OpaquePaintEvent, kept()); });
}

void Backdrop::ownerChanged(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::PaletteChange:
        // The owner's own colours do not change what lies beneath.
        if (owner_->parentWidget() && owner_->parentWidget()->palette() == parentPalette_)
            return;
        break;
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
        break;
    default:
        return;
    }
    drop();
}

void Backdrop::drop()
{
    if (!kept())
        return;
    image_ = QImage();
    owner_->setAttribute(Qt::WA_OpaquePaintEvent, false);
    owner_->update();
}

} // namespace ui
