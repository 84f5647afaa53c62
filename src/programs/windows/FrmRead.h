// "Read Program" and "Read Program Extra": a stored program of the current
// device read back into the editor and recalled as the processor's working
// program, with the editor window's progress bar while it is read and applied.
#pragma once

#include "programs/ProgramSlots.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace editor {
class Editor;
}

namespace programs {

// The program apply as the editor hands it to the program windows: fills its
// window from the device's image; false when a step ended it.
using FillEditor = std::function<bool()>;

class FrmRead : public QDialog {
    Q_OBJECT
public:
    // Over the editor window `editor`, which `fill` fills once the program is read.
    FrmRead(SlotKind kind, editor::Editor& editor, FillEditor fill);

    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 2> Command1{};

    void Form_Load();
    void Command1_Click(int index);

private:
    void Read(int slot);
    SlotKind kind_;
    editor::Editor& editor_;
    FillEditor fill_;
};

// An editor window as a progress view, and `fill` as the apply of its
// program; both do nothing once that window has closed.
class EditorProgress : public ProgressView {
public:
    explicit EditorProgress(editor::Editor& w) : w_(w) {}
    void StartProgress(int maximum) override;
    void AdvanceProgress() override;
    void HideProgress() override;

private:
    editor::Editor& w_;
};
ApplyProgram EditorApply(editor::Editor& w, FillEditor fill);

} // namespace programs
