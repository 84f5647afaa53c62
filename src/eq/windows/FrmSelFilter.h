// "Select Filter Type": the modal dialog a band's type button opens. It shows
// the band (SelBand, an output band or, while SelFilterFromEqIn is 1, a band
// of the input equaliser window) with its current type, and on OK hands the
// chosen type to the apply its opener gave it: that apply stores the type,
// shows it, sends the band, redraws and links it. Cancel, or closing the
// dialog, changes nothing.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace eq {

class FrmSelFilter : public QDialog {
public:
    // What OK does with the chosen type for the band, on the opener's side.
    using BandApply = std::function<void(int band, int type)>;

    explicit FrmSelFilter(BandApply apply, QWidget* parent = nullptr);

    QComboBox* Combo1;
    std::array<QPushButton*, 2> Command1; // 0 "OK", 1 "Cancel"
    QLabel* Label1;

    void Form_Load();
    void Command1_Click(int index);

private:
    BandApply apply_;
};

} // namespace eq
