// "Read Program" and "Read Program Extra": a stored program of the current
// device read back into the editor and recalled as the processor's working
// program, with the editor window's progress bar while it is read and applied.
#pragma once

#include "programs/ProgramSlots.h"

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace programs {

class FrmRead : public QDialog {
    Q_OBJECT
public:
    explicit FrmRead(SlotKind kind, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 2> Command1{};

    void Form_Load();
    void Command1_Click(int index);

private:
    void Read(int slot);
    SlotKind kind_;
};

// The editor window of the current device as a progress view, and the apply
// of its program; both do nothing once that window has closed.
class EditorProgress : public ProgressView {
public:
    void StartProgress(int maximum) override;
    void AdvanceProgress() override;
    void HideProgress() override;
};
ApplyProgram EditorApply();

} // namespace programs
