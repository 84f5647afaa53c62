// The ducker window of the current device: the priority inputs with their
// Confirm, and the hold, release, attack, gating threshold and attenuation
// sliders, each sent as soon as it moves. The priority boxes and the Confirm
// colour are mirrored onto the channel editor while that editor is open.
#pragma once

#include "editor/face/HeldEditor.h"
#include "params/Ducker.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Slider;
}

namespace dynamics {

class FrmDucker : public QDialog {
    Q_OBJECT
public:
    // On the device of `editor`, over `editor` unless another parent is
    // given.
    explicit FrmDucker(editor::Editor& editor, QWidget* parent = nullptr);

    std::array<QCheckBox*, 8> Check8{};
    QPushButton* Command1 = nullptr; // "Confirm"
    // Indexes 0 hold, 1 release, 2 attack, 3 gating threshold, 5 attenuation;
    // index 4 has no control.
    std::array<ui::Slider*, 6> Slider1{};
    std::array<QLineEdit*, 6> Text1{};

    void Form_Load();
    bool Form_QueryUnload();
    void Check8_Click(int i);
    void Command1_Click();
    void Slider1_Change(int i);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSliders();
    void ShowText(int i);
    void ColourConfirm();
    params::PriorityBoxes Boxes() const;
    editor::Editor* Editor() const;

    const int slot_;
    editor::HeldEditor editor_;
};

} // namespace dynamics
