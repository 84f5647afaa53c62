// The openers of the program dialogs and the program-file operations.
#include "programs/windows/ProgramButtons.h"

#include "editor/face/Handler.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "programs/ProgramFile.h"
#include "programs/windows/FrmStore.h"
#include "programs/windows/SlotList.h"
#include "ui/BusyPointer.h"

#include <QWidget>
#include <utility>

namespace programs {

namespace {

// Runs `operation` over the editor window `w` when it is open.
template <class Operation> void FromEditor(editor::Editor& w, Operation operation)
{
    // A closed window runs nothing, so no dialog or file operation starts for it.
    if (w.isOpen())
        editor::HandleView(w, operation);
}

template <class Dialog, class... Args> void ShowDialog(editor::Editor& w, Args&&... args)
{
    // The dialog is built inside the operation, so arguments are forwarded only when the window is
    // open; it lives until exec returns.
    FromEditor(w, [&] {
        Dialog dialog(std::forward<Args>(args)...);
        dialog.exec();
    });
}

} // namespace

void ShowStoreWindow(editor::Editor& w)
{
    // w serves twice: as the window the dialog runs over and as the editor the dialog itself
    // receives.
    ShowDialog<FrmStore>(w, SlotKind::Program, w);
}

void ShowStoreExtraWindow(editor::Editor& w)
{
    ShowDialog<FrmStore>(w, SlotKind::Extra, w);
}

void ShowReadWindow(editor::Editor& w, FillEditor fill)
{
    ShowDialog<FrmRead>(w, SlotKind::Program, w, std::move(fill));
}

void ShowReadExtraWindow(editor::Editor& w, FillEditor fill)
{
    ShowDialog<FrmRead>(w, SlotKind::Extra, w, std::move(fill));
}

void LoadProgramFile(editor::Editor& w, FillEditor fill)
{
    FromEditor(w, [&] {
        // While the load runs CommIdle is false and the pointer is busy over the editor's
        // top-level window; both are restored when the lambda returns.
        const model::FlagGuard running(model::CommIdle, false);
        const ui::BusyPointer busy(w.widget()->window());
        EditorProgress progress(w);
        const LoadResult result =
            LoadProgramFromPC(model::CurDev, &progress, EditorApply(w, std::move(fill)));
        // Only a finished load renames the editor; any other outcome leaves its title as it was.
        if (result.outcome == Outcome::Done)
            NameProgramInEditor(w, LoadedCaption(model::CurDev, result.fileTitle));
    });
}

void SaveProgramFile(editor::Editor& w)
{
    FromEditor(w, [] {
        const model::FlagGuard running(model::CommIdle, false);
        // Saves the device at model::CurDev; the lambda captures nothing from w.
        SaveProgramToPC(model::CurDev);
    });
}

} // namespace programs
