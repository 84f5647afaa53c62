// "Store program" and "Store Program Extra": the editor's program stored
// under a name into one of the processor's six program slots or four extra
// slots, with the dialog's own progress bar while the frames go out.
#pragma once

#include "programs/ProgramSlots.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace editor {
class Editor;
}

namespace programs {

class FrmStore : public QDialog, public ProgressView {
    Q_OBJECT
public:
    // Works on the current device (CurDev) as its opener, the editor window
    // `editor`, left it.
    FrmStore(SlotKind kind, editor::Editor& editor);

    QListWidget* List1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QProgressBar* ProgressBar1 = nullptr;

    void Form_Load();
    void List1_Click();
    void Combo1_Click();
    void Text1_Change();
    void Command1_Click(int index);

    // The dialog's bar as the store drives it.
    void StartProgress(int maximum) override;
    void AdvanceProgress() override;
    void HideProgress() override;

private:
    void Store();
    SlotKind kind_;
    editor::Editor& editor_;
};

} // namespace programs
