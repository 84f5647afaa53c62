// The openers of the program dialogs and the program-file operations.
#include "programs/windows/ProgramButtons.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "programs/ProgramFile.h"
#include "programs/windows/FrmRead.h"
#include "programs/windows/FrmStore.h"
#include "programs/windows/SlotList.h"
#include "ui/BusyPointer.h"

namespace programs {

namespace {

// Runs `operation` with the slot's open editor window as its parent.
template <class Operation> void FromEditor(int slot, Operation operation)
{
    editor::FrmCtrl* w = editor::DevWindow(slot);
    if (!w || !w->isOpen())
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    w->LoadCorrectWindow();
    operation(w);
}

template <class Dialog> void ShowDialog(int slot, SlotKind kind)
{
    FromEditor(slot, [kind](editor::FrmCtrl* w) {
        Dialog dialog(kind, w);
        dialog.exec();
    });
}

} // namespace

void ShowStoreWindow(int slot)
{
    ShowDialog<FrmStore>(slot, SlotKind::Program);
}

void ShowStoreExtraWindow(int slot)
{
    ShowDialog<FrmStore>(slot, SlotKind::Extra);
}

void ShowReadWindow(int slot)
{
    ShowDialog<FrmRead>(slot, SlotKind::Program);
}

void ShowReadExtraWindow(int slot)
{
    ShowDialog<FrmRead>(slot, SlotKind::Extra);
}

void LoadProgramFile(int slot)
{
    FromEditor(slot, [](editor::FrmCtrl* w) {
        const model::FlagGuard running(model::CommIdle, false);
        const ui::BusyPointer busy(w->window());
        EditorProgress progress;
        const LoadResult result = LoadProgramFromPC(model::CurDev, &progress, EditorApply());
        if (result.outcome == Outcome::Done)
            NameProgramInEditor(LoadedCaption(model::CurDev, result.fileTitle));
    });
}

void SaveProgramFile(int slot)
{
    FromEditor(slot, [](editor::FrmCtrl*) {
        const model::FlagGuard running(model::CommIdle, false);
        SaveProgramToPC(model::CurDev);
    });
}

} // namespace programs
