// "Switch": the ten switch presets of the current device, the four switches
// of the selected preset, the link of presets to programs, storing a preset
// in the processor and switch preset files. Each change is sent at once and
// reaches the record once the processor has taken it.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace editor {
class Editor;
}

namespace programs {

// Opens the switch window over the editor window `w`, modally, with its
// device current and the editor's meter poll held off.
void ShowSwitchWindow(editor::Editor& w);

class FrmSwitch : public QDialog {
    Q_OBJECT
public:
    explicit FrmSwitch(QWidget* parent = nullptr);

    std::array<QCheckBox*, 4> Check5{};      // S1..S4, captioned with the switch names
    std::array<QRadioButton*, 10> Option1{}; // presets "1".."10"
    QCheckBox* Check1 = nullptr;             // link to the audio program
    QGroupBox* Frame2 = nullptr;             // "Switch Preset n"
    std::array<QPushButton*, 3> Command3{};  // store, save, load
    QPushButton* Command1 = nullptr;         // "Edit Switch Name"
    QPushButton* Command2 = nullptr;         // "Close"

    void Form_Load();
    void Option1_Click(int p);
    void Check5_Click(int i);
    void Check1_Click();
    void Command3_Click(int index);
    void Command1_Click();
    // The captions of the switch boxes from the names in memory.
    void ShowSwitchNames();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The selected preset, its caption and its switch boxes from the record;
    // with no preset selected, no button is on and the boxes wait.
    void ShowPreset();
    void ShowSwitches();

    const int slot_;
};

// "Edit Switch Name ": the names of S1..S4, kept in NameSwitch.ini.
class FrmEditNameSwitch : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditNameSwitch(QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> Text1{};
    std::array<QPushButton*, 2> Command1{}; // Confirm, Cancel

    void Form_Load();
    void Command1_Click(int index);
};

} // namespace programs
