// Every control of the channel editor window, as control arrays indexed as
// the system indexes them: ch 0..15 (0..7 inputs, 8..15 outputs), i input,
// o output, k input pair, j band 5o + b, f crossover 2o / 2o + 1, crosspoint
// 8o + i. The pages build the widgets and fill these pointers; the window,
// its handlers and the setters reach every control through them.
#pragma once

#include "ui/controls/Forward.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace eq {
class GraphCanvas;
}

namespace editor {

template <class T, int N> using Array = std::array<T*, N>;

struct Controls {
    QTabWidget* SSTab1 = nullptr;

    // Channel levels.
    Array<ui::Slider, 16> Slider1{};
    Array<ui::NumBox, 16> Text1{};
    Array<QPushButton, 16> Command12{};
    Array<ui::BypassButton, 16> Command90{};
    Array<QCheckBox, 16> Check2{};
    Array<ui::MuteBox, 16> Check1{};
    Array<ui::Slider, 2> Slider100{};
    Array<ui::NumBox, 2> Text100{};
    Array<QGroupBox, 18> Frame1{}; // 0..15 gain frames, 17 the block diagram
    Array<QGroupBox, 2> Frame20{};

    // Meters.
    Array<ui::MeterBar, 16> ProgressBar3{};
    Array<QLabel, 16> Label14{};
    Array<QLabel, 16> Label15{};

    // Input strips.
    Array<QGroupBox, 8> Frame17{};
    Array<QGroupBox, 8> Frame18{};
    Array<QGroupBox, 8> Frame27{};
    Array<QComboBox, 8> Combo9{};
    Array<ui::UpDown, 8> UpDown6{};
    Array<ui::NumBox, 8> Text14{};
    Array<QCheckBox, 8> Check5{};
    Array<QPushButton, 8> Command13{};
    Array<QCheckBox, 8> Check4{};
    Array<QPushButton, 8> Command10{};
    Array<QComboBox, 8> Combo4{};
    Array<QComboBox, 8> Combo5{};
    Array<QComboBox, 8> Combo1{};
    QCheckBox* Check6 = nullptr;
    ui::NumBox* Text6 = nullptr;
    ui::Slider* Slider7 = nullptr;
    Array<QCheckBox, 4> Check11{};

    // Output equaliser, graph and graph view.
    Array<QPushButton, 40> Command3{};
    Array<ui::NumBox, 40> Text4{};
    Array<ui::NumBox, 40> Text5{};
    Array<ui::NumBox, 40> Text50{};
    Array<ui::NumBox, 40> Text12{};
    Array<ui::UpDown, 40> UpDown3{};
    Array<ui::Slider, 40> Slider2{};
    Array<ui::BypassButton, 40> Command6{};
    Array<QLabel, 40> Label5{};
    Array<QGroupBox, 8> Frame5{};
    Array<QPushButton, 8> Command1{};
    Array<eq::GraphCanvas, 8> Picture1{};
    Array<QCheckBox, 8> Check3{};
    Array<QRadioButton, 8> Option3{};
    Array<QRadioButton, 8> Option4{};
    Array<QGroupBox, 8> Frame30{};
    Array<QGroupBox, 8> Frame31{};
    Array<ui::UpDown, 8> UpDown4{};
    Array<QLabel, 8> Label16{};
    Array<ui::UpDown, 8> UpDown5{};
    Array<QLabel, 8> Label18{};
    Array<QLabel, 56> Label17{};
    Array<QLabel, 72> Label9{};

    // Crossover, delay, compressor and limiter.
    Array<QGroupBox, 16> Frame7{};
    Array<QComboBox, 16> Combo2{};
    Array<ui::NumBox, 16> Text8{};
    Array<QGroupBox, 8> Frame3{};
    Array<ui::NumBox, 8> Text2{};
    Array<ui::UpDown, 8> UpDown1{};
    Array<ui::UpDown, 8> UpDown2{};
    Array<ui::BypassButton, 8> Command8{};
    Array<ui::Slider, 8> Slider400{}, Slider401{}, Slider402{}, Slider403{}, Slider404{};
    Array<ui::NumBox, 8> Text400{}, Text401{}, Text402{}, Text403{}, Text404{};
    Array<ui::BypassButton, 8> Command5{};
    Array<QPushButton, 8> Command50{};
    Array<ui::Slider, 8> Slider4{}, Slider5{}, Slider6{};
    Array<ui::NumBox, 8> Text9{}, Text10{}, Text11{};
    Array<ui::BypassButton, 8> Command7{};
    Array<QPushButton, 8> Command51{};

    // Routing page.
    Array<QCheckBox, 64> Check9{};
    Array<QLabel, 16> Label13{};
    QPushButton* Command4 = nullptr;
    Array<QRadioButton, 8> Option2{};
    Array<ui::NumBox, 8> Text3{};
    Array<ui::Slider, 8> Slider3{};
    Array<QLabel, 8> Label130{};

    // Overview page.
    Array<QLabel, 268> Label100{}; // 0..7, 10..17, 20..27, 200 + 10s + o; the others unused
    Array<QLabel, 8> Label200{};
    Array<QLabel, 32> Label300{};
    Array<ui::LineFigure, 16> Line6{}, Line7{};
    Array<ui::LineFigure, 64> Line1000{};
    Array<ui::LineFigure, 8> Line1{}, Line2{};
    Array<QRadioButton, 2> Option1{};
    QGroupBox* Frame33 = nullptr;
    QGroupBox* Frame34 = nullptr;
    QCheckBox* Check7 = nullptr;
    QPushButton* Command14 = nullptr;
    Array<QCheckBox, 8> Check8{};
    QPushButton* Command16 = nullptr;
    QPushButton* Command15 = nullptr;

    // Always visible.
    Array<QCheckBox, 16> Check13{};
    Array<ui::Led, 8> Shape3{}, Shape4{}, Shape5{}, Shape6{}, Shape7{}, Shape8{};
    ui::Led* Shape1 = nullptr;
    Array<QLabel, 10> Label6{};
    QGroupBox* Frame24 = nullptr;
    Array<QGroupBox, 8> Frame23{};
    Array<QPushButton, 13> Command2{}; // 0..3, 8..12; 4..7 have no button
    QPushButton* Command17 = nullptr;
    QPushButton* Command9 = nullptr;
    QCheckBox* Check12 = nullptr;
    QPushButton* Command11 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label8 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace editor
