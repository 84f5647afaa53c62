// The read dialogs, and the editor's progress bar and apply as the program
// operations drive them.
#include "programs/windows/FrmRead.h"

#include "editor/face/Editor.h"
#include "eq/windows/OutputPlot.h"
#include "model/Globals.h"
#include "programs/windows/SlotList.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/Naming.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace programs {

// Each progress call first checks that the window is open, so a window closed during the read has
// its bar left untouched.
void EditorProgress::StartProgress(int maximum)
{
    if (w_.isOpen())
        StartBar(w_.ProgressBar1, maximum);
}

void EditorProgress::AdvanceProgress()
{
    if (w_.isOpen())
        StepBar(w_.ProgressBar1);
}

void EditorProgress::HideProgress()
{
    if (w_.isOpen())
        w_.ProgressBar1->hide();
}

// The lambda holds the editor by reference and fill by copy; it gives Failed when the window is
// closed or fill is empty, else Sent or Failed from fill's result.
ApplyProgram EditorApply(editor::Editor& w, FillEditor fill)
{
    return [&w, fill = std::move(fill)] {
        // A window closed by a failed exchange takes no more writes.
        if (!w.isOpen() || !fill)
            return params::SetStatus::Failed;
        return fill() ? params::SetStatus::Sent : params::SetStatus::Failed;
    };
}

FrmRead::FrmRead(SlotKind kind, editor::Editor& editor, FillEditor fill)
    : QDialog(editor.widget()), kind_(kind), editor_(editor), fill_(std::move(fill))
{
    const bool extra = kind == SlotKind::Extra;
    setWindowTitle(extra ? QStringLiteral("Read Program Extra") : QStringLiteral("Read Program"));
    setObjectName(extra ? QStringLiteral("FrmReadExtra") : QStringLiteral("FrmRead"));
    Label3 = new QLabel(MemoryCaption(kind), this);
    ui::NameControl(Label3, "Label3", -1);
    List1 = new QListWidget(this);
    ui::NameControl(List1, "List1", -1, "Stored programs");
    List1->setToolTip(QStringLiteral("Select a program"));
    List1->setMinimumWidth(220);
    Label2 = new QLabel(QStringLiteral("Please wait: reading program........."), this);
    ui::NameControl(Label2, "Label2", -1);
    Command1[0] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[1] = new QPushButton(QStringLiteral("Read"), this);
    ui::NameControl(Command1[0], "Command1", 0);
    ui::NameControl(Command1[1], "Command1", 1);
    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label2);
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    Form_Load();
}

// Label2 stays hidden until a read starts; the first stored program is preselected.
void FrmRead::Form_Load()
{
    Label2->hide();
    FillSlotList(List1, kind_);
    List1->setCurrentRow(0);
}

void FrmRead::Command1_Click(int index)
{
    // Here index 0 is Cancel and 1 is Read.
    if (index == 0) {
        reject();
        return;
    }
    // The list row is the slot number; the slot must be valid and readable on the current device
    // before the overwrite question is asked.
    const SlotRef where{kind_, List1->currentRow()};
    if (!IsValidSlot(where) || !ReadAllowed(model::CurDev, where))
        return;
    if (ui::ShowMessage(QStringLiteral("Overwrite current editing, are you sure ? "), ReadTitle(kind_),
                        ui::MsgIcon::None, ui::MsgButtons::YesNo, 0) != ui::MsgAnswer::Yes)
        return;
    Read(where.slot);
    accept();
}

// The busy pointer lasts for the whole read; Label2 is hidden again whatever the outcome.
void FrmRead::Read(int slot)
{
    const ui::BusyPointer busy(this);
    Label2->show();
    // Repainted at once so the wait text shows before the read blocks the event loop.
    Label2->repaint();
    const SlotRef where{kind_, slot};
    EditorProgress progress(editor_);
    // The read drives the editor's bar and applies through EditorApply, so a window closed
    // mid-read takes no writes.
    const Outcome outcome = ReadProgram(model::CurDev, where, &progress, EditorApply(editor_, fill_));
    Label2->hide();
    // Only a finished read redraws the output plots of channels 8..15 and names the program in the
    // editor.
    if (outcome != Outcome::Done)
        return;
    for (int channel = 8; channel < 16; ++channel)
        if (editor_.isOpen())
            eq::RedrawGraphOut(editor_, channel);
    const QString label = ProgramLabel(model::CurDev, where);
    NameProgramInEditor(editor_, ProgramCaption(model::CurDev, where), &label);
}

} // namespace programs
