// "Configure External Signal": which of the four external input signals of
// the current device are enabled, whether they are active high or low, and
// the priority that decides which active signal wins. Edits live in the
// controls until Confirm sends them; the record follows once all went out.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace editor {
class Editor;
}

namespace programs {

// Opens the configuration window over the editor window `w`, modally, with its
// device current and the editor's meter poll held off.
void ShowConfigWindow(editor::Editor& w);

class FrmConfigure : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfigure(QWidget* parent = nullptr);

    std::array<QCheckBox*, 4> Check2{};     // "Enable Input Signal n"
    QComboBox* Combo1 = nullptr;            // active mode
    QComboBox* Combo2 = nullptr;            // priority 0..7
    QPushButton* Command11 = nullptr;       // "?"
    std::array<QPushButton*, 2> Command1{}; // Confirm, Cancel

    void Form_Load();
    void Command1_Click(int index);
    void Command11_Click();
    // The title bar's close and Escape act as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Confirm();
    void Cancel();
    int ShownMask() const;
    std::optional<int> Chosen(const QComboBox* list) const;

    const int slot_;
};

// "Priority info": which input recalls which extra program, per priority.
class FrmHelpPriority : public QDialog {
    Q_OBJECT
public:
    explicit FrmHelpPriority(QWidget* parent = nullptr);

    QLabel* Picture = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace programs
