// "Inputs EQ": the modal window in which the three equaliser bands of one
// input of the current device are edited, by box, slider, Q step and marker
// drag, on the band set of the input's Mic or Line mode, with the summed
// response graph. Every change is stored, sent, redrawn and copied onto the
// inputs tied to the shown one; a band that is refused or whose exchange
// failed is neither redrawn nor copied.
#pragma once

#include "editor/face/HeldEditor.h"
#include "model/Flags.h"
#include "params/InputEq.h"
#include "params/SetStatus.h"
#include "ui/controls/Forward.h"

#include <QDialog>
#include <QPointF>
#include <QSignalBlocker>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace eq {

class GraphCanvas;

class FrmEqIn : public QDialog {
    Q_OBJECT
public:
    // Input `selIn` of the slot of `editor`; the link boxes are mirrored onto
    // `editor` while it is open.
    FrmEqIn(int selIn, editor::Editor& editor, QWidget* parent = nullptr);
    ~FrmEqIn() override;

    int SelIn; // the input shown; follows the tabs

    QTabBar* SSTab1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QPushButton*, 3> Command3{};      // band type
    std::array<ui::NumBox*, 3> Text12{};         // gain, dB
    std::array<ui::Slider*, 3> Slider2{};        // gain, position 0 = +12 dB
    std::array<ui::NumBox*, 3> Text4{};          // frequency, Hz
    std::array<ui::NumBox*, 3> Text5{};          // Q
    std::array<ui::UpDown*, 3> UpDown3{};        // Q index
    std::array<ui::NumBox*, 3> Text50{};         // bandwidth, octaves
    std::array<ui::BypassButton*, 3> Command6{}; // "Byp"
    std::array<QLabel*, 4> Label2{};             // units
    GraphCanvas* Picture1 = nullptr;
    std::array<QLabel*, 3> Label5{};     // band markers
    std::array<QLabel*, 4> Label4{};     // frequency axis
    std::array<QLabel*, 7> Label17{};    // magnitude axis
    std::array<QLabel*, 9> Label9{};     // phase axis
    QRadioButton* Option3 = nullptr;     // "Mag"
    QRadioButton* Option4 = nullptr;     // "Phase"
    QCheckBox* Check3 = nullptr;         // "Show cursor"
    std::array<QCheckBox*, 8> Check13{}; // "Input Linked"
    QPushButton* Command1 = nullptr;     // "Flat Eq"
    QPushButton* Command2 = nullptr;     // "Exit"

    // Opening and the input shown.
    void Form_Load();
    void LoadEqInChannel(int ch);
    void SetColorButtonLinkIn(int k);
    void LoadLabelGraph_In();
    void ShowGraphCursorIn();

    // Band b of the shown input from its controls: stored, sent, shown.
    // Refused: the message, and the band's display, type and working values
    // back as the image holds them.
    params::SetStatus ApplyEqInBand(int b);
    void ColorBypassIn(int b);
    // "Flat Eq" on the shown input; false when an exchange failed.
    bool FlatEqIn();

    // Handlers.
    void SSTab1_Click(int tab);
    params::SetStatus Slider2_Change(int b);
    params::SetStatus UpDown3_Change(int b);
    void Command6_Click(int b);
    void Command3_Click(int b);
    void Command1_Click();
    void Option_Click();
    void Check13_Click(int k);
    void Command2_Click();
    bool Form_QueryUnload();
    void Text12_KeyEnter(int b);
    void Text4_KeyEnter(int b);
    void Text5_KeyEnter(int b);
    void Text50_KeyEnter(int b);

    // The band markers, in twips of the graph; X and Y lie inside the marker.
    QPointF MarkerTwips(int b) const;
    void Label5_MouseDown(int b);
    void Label5_MouseMove(int b, double X, double Y);
    void Label5_MouseUp(int b);
    // A drag that lost its mouse-up: nothing more is sent and the band shows
    // the image again.
    void CallOffDrag();

    // OK in the filter-type dialog for band b.
    void ApplyChosenType(int b, int type);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as the window's close does.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A write by code: under Updating and without signals, so no handler runs.
    template <class W, class F> static void WriteSilently(W* control, F write)
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker blocker(control);
        write(control);
    }
    // The fader or the Q step moved by code, then its change handler, as a
    // move by hand would run it.
    params::SetStatus MoveFader(int b, int position);
    void BuildBands();
    void BuildGraph();
    void BuildSide();
    void Wire();
    params::EqInPlace Shown() const;
    params::EqInLinks Links() const;
    // The apply, the pause of the slider and the Q step, the redraw and the copy.
    params::SetStatus BandSequence(int b, bool pause);
    void CopyToLinked(int b);
    void ShowApplied(int b, const params::EqBandView& v);
    void ShowStored(int b, const params::EqBandView& v);
    void Decorate(int b);
    void PlaceMarker(int b, QPointF twips);
    void ColourLinkText(QCheckBox* box, bool linked);
    // A Q index typed in the Q or bandwidth box: the Q step moves and applies.
    void MoveQ(int b, int q);
    // The editor while it is open, or null.
    editor::Editor* Editor() const;
    // Band b's curve recomputed, the three summed and the graph replotted.
    void Plot(int b);

    const int slot_;
    editor::HeldEditor editor_;
    std::array<QPointF, 3> markerAt_{}; // twips, as the drag reads them back
    int dragBand_ = -1;
};

} // namespace eq
