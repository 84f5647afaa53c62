// The slot list, the name key filter and the editor writes of the program dialogs.
#include "programs/windows/SlotList.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/DevRecord.h"
#include "model/Globals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <algorithm>

namespace programs {

void FillSlotList(QListWidget* list, SlotKind kind)
{
    const model::DevRecord& rec = model::DevRec[model::CurDev];
    list->clear();
    for (int s = 0; s < SlotCountOf(kind); ++s) {
        const QString& name = kind == SlotKind::Extra ? rec.ExtraName[s] : rec.ProgName[s];
        list->addItem(QStringLiteral("0%1: ").arg(s + 1) + name);
    }
}

QString MemoryCaption(SlotKind kind)
{
    return kind == SlotKind::Extra ? QStringLiteral("Memory Program Extra")
                                   : QStringLiteral("Memory Program");
}

bool IsRefusedNameKey(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
    case Qt::Key_Semicolon:
    case Qt::Key_Slash:
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
    case Qt::Key_Backslash:
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteLeft:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
}

void StartBar(QProgressBar* bar, int maximum)
{
    bar->setMaximum(maximum);
    bar->setValue(0);
    bar->show();
    bar->repaint();
}

void StepBar(QProgressBar* bar)
{
    bar->setValue(bar->value() + 1);
    bar->repaint();
}

editor::FrmCtrl* CurrentEditor()
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    return w && w->isOpen() ? w : nullptr;
}

void NameProgramInEditor(const QString& caption, const QString* label)
{
    editor::FrmCtrl* w = CurrentEditor();
    if (!w)
        return;
    if (label)
        w->Label8->setText(*label);
    w->setWindowTitle(caption);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->setWindowTitle(caption);
}

} // namespace programs
