// The noise-gate window of one input of the current device: enable,
// threshold, release and attack. Every change is stored, mirrored onto the
// channel editor while that editor is open, sent, and then copied to the
// input's link group or stereo partner.
#pragma once

#include "editor/face/HeldEditor.h"

#include <QDialog>

class QCheckBox;

namespace ui {
class NumBox;
class Slider;
} // namespace ui

namespace dynamics {

class FrmNG : public QDialog {
    Q_OBJECT
public:
    // The gate of input `selIn` of the device of `editor`, mirrored onto
    // `editor`.
    FrmNG(int selIn, editor::Editor& editor, QWidget* parent = nullptr);

    const int SelIn;
    QCheckBox* Check5 = nullptr;
    ui::Slider* Slider3 = nullptr; // threshold, position 80 - byte
    ui::Slider* Slider7 = nullptr; // release, position 12 - index
    ui::Slider* Slider8 = nullptr; // attack, position 28 - index
    ui::NumBox* Text6 = nullptr;
    ui::NumBox* Text7 = nullptr;
    ui::NumBox* Text12 = nullptr;

    void Form_Load();
    bool Form_QueryUnload();
    // The change of a control: store, mirror, send, then the copy. False
    // when an exchange failed.
    bool Apply();
    void Text6_KeyEnter();
    void Text7_KeyEnter();
    void Text12_KeyEnter();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool TxNoiseGate(int in);
    bool CopyNoiseGatePair(int in);
    void ShowTexts();
    // The editor, while it is open; nothing otherwise.
    editor::Editor* Editor() const;
    // Sets a slider as the Enter of its box does: a move runs the change once
    // more, as the user moving the slider would, before the Enter's own change.
    // False when that change failed.
    bool MoveFromEnter(ui::Slider* slider, int position);

    const int slot_;
    editor::HeldEditor editor_;
};

} // namespace dynamics
