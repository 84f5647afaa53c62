// The slot list and the editor writes of the program dialogs.
#include "programs/windows/SlotList.h"

#include "editor/face/Editor.h"
#include "model/DevRecord.h"
#include "model/Globals.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>

namespace programs {

void FillSlotList(QListWidget* list, SlotKind kind)
{
    // Reads the record of model::CurDev, so that device must be current when the list is filled.
    const model::DevRecord& rec = model::DevRec[model::CurDev];
    // Cleared first, so filling again replaces the entries instead of adding to them.
    list->clear();
    for (int s = 0; s < SlotCountOf(kind); ++s) {
        const QString& name = kind == SlotKind::Extra ? rec.ExtraName[s] : rec.ProgName[s];
        // Slot index s = 2 gives "03: " followed by that slot's name.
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
    // repaint paints at once, where update would wait for an event loop that is blocked meanwhile.
    bar->repaint();
}

void StepBar(QProgressBar* bar)
{
    bar->setValue(bar->value() + 1);
    bar->repaint();
}

void NameProgramInEditor(editor::Editor& w, const QString& caption, const QString* label)
{
    // A closed window is left alone, label included.
    if (!w.isOpen())
        return;
    if (label)
        w.Label8->setText(*label);
    w.widget()->setWindowTitle(caption);
    // When the editor sits in an MDI subwindow, that frame's title changes too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w.widget()->parentWidget()))
        sub->setWindowTitle(caption);
}

} // namespace programs
