// "Select Filter Type": the modal dialog a band's type button opens. It shows
// the band (SelBand, an output band or, while SelFilterFromEqIn is 1, a band
// of the input equaliser window) with its current type, and on OK hands the
// chosen type to the apply its opener set before opening it: that apply stores
// the type, shows it, sends the band, redraws and links it. Cancel, or
// closing the dialog, changes nothing.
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
    explicit FrmSelFilter(QWidget* parent = nullptr);

    QComboBox* Combo1;
    std::array<QPushButton*, 2> Command1; // 0 "OK", 1 "Cancel"
    QLabel* Label1;

    void Form_Load();
    void Command1_Click(int index);

    // What OK does with the chosen type for a band of either kind.
    using BandApply = std::function<void(int band, int type)>;
    static void SetOutputBandApply(BandApply apply);
    static void SetInputBandApply(BandApply apply);
};

} // namespace eq
