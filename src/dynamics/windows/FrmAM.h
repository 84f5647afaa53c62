// The automixer window of the current device: on/off, mode, the gain-sharing
// level and the N.O.M attenuation table. On/off, mode and level go out at
// once; the table is edited here and sent only by "Store". The on/off box is
// mirrored onto the channel editor while that editor is open.
#pragma once

#include "editor/face/HeldEditor.h"
#include "params/AutoMixer.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class Slider;
}

namespace dynamics {

class FrmAM : public QDialog {
    Q_OBJECT
public:
    // On the device of `editor`, over `editor` unless another parent is
    // given.
    explicit FrmAM(editor::Editor& editor, QWidget* parent = nullptr);

    QCheckBox* Check7 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QGroupBox* Frame6 = nullptr; // N.O.M attenuation
    QGroupBox* Frame3 = nullptr; // gain-sharing level
    std::array<QComboBox*, 8> Combo1{};
    QPushButton* Command1 = nullptr; // "Set default"
    QPushButton* Command2 = nullptr; // "Store"
    ui::Slider* Slider2 = nullptr;   // index 2: the level, position 24 - byte
    QLineEdit* Text2 = nullptr;      // index 2: shows the level

    // The table as edited here, entry k for N.O.M = k + 1.
    params::NomTable NomWork{};
    bool NomMode = true;

    void Form_Load();
    bool Form_QueryUnload();
    void Check7_Click();
    void Option1_Click(int index);
    void Slider2_Change();
    void Combo1_Click(int k);
    void Command1_Click();
    void Command2_Click();
    void SetColorButtonStore();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildModeFrames();
    void ShowModeFrames();
    void ShowLevelText();
    void SelectEntries();
    editor::Editor* Editor() const;

    const int slot_;
    editor::HeldEditor editor_;
};

} // namespace dynamics
