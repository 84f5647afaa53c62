// The slot list and the editor writes of the program dialogs.
#include "programs/windows/SlotList.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/DevRecord.h"
#include "model/Globals.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>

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
