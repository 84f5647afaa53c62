// The "RMS Compressor & Peak Limiter - Output n" window: the compressor and
// the limiter of one output of the editor's processor, with a transfer curve
// and a gain-reduction meter per section. Its sliders mirror the editor's
// sliders of that output; every change is written there first and then sent
// by the editor's setter. One window per editor, created on first use and
// reused for every output; it writes into the editor only while the editor is
// open, and closes itself once a handler that saw a failed exchange returns.
#pragma once

#include "editor/face/HeldEditor.h"
#include "params/SetStatus.h"
#include "params/gui/DynamicsGui.h"
#include "ui/controls/Forward.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QLabel;

namespace dynamics {

class TransferGraph;

class FrmLimiter : public QDialog {
    Q_OBJECT
public:
    explicit FrmLimiter(editor::Editor& editor);

    // Loads the window for output o of the editor's processor and shows it
    // modally; returns when it has closed.
    void Open(int output);

    // Controls, in the order of the parameter table (limiter threshold,
    // release, attack; compressor threshold, ratio, knee, release, attack).
    std::array<ui::Slider*, 8> Sliders{};
    std::array<ui::NumBox*, 8> Texts{};
    ui::BypassButton* Command7 = nullptr; // limiter
    ui::BypassButton* Command5 = nullptr; // compressor
    TransferGraph* Picture1 = nullptr;    // limiter
    TransferGraph* Picture2 = nullptr;    // compressor
    QLabel* Label4 = nullptr;             // threshold readout
    QLabel* Label6 = nullptr;             // limiter meter bar
    QLabel* Label8 = nullptr;             // limiter meter value
    QLabel* Label7 = nullptr;             // compressor meter bar
    QLabel* Label5 = nullptr;             // compressor meter value
    QTimer Timer1;

    int LimBypass = 0;
    int CmpBypass = 0;
    int MeterToggle = 0;
    double PicH = 0, PicW = 0, StepX = 0, StepY = 0, CenterX = 0, CenterY = 0;

    int SelOut() const { return selOut_; }
    // The bar height a meter shows, in twips.
    int MeterTwips(params::DynamicsSection section) const;

    void Form_Load(int output);
    bool Form_QueryUnload();
    void Timer1_Timer();

    void ConfigButtonLimBypTmp();
    void ConfigButtonCmpBypTmp();
    void LoadLineThr(double dBThr);
    void LoadLineCmp(double dBThr, double Rto, double Knee1);

    // Handlers of parameter n of the table.
    void SliderChange(int n);
    void TextEnter(int n);
    void Command7_Click();
    void Command5_Click();

public slots:
    void reject() override;

private:
    void Build();
    void BuildSection(params::DynamicsSection section, int left, int width);
    bool EditorOpen() const;
    // Copies the editor's sliders of the section into the window's, sending nothing.
    void CopyFromEditor(params::DynamicsSection section);
    void ShowTexts(params::DynamicsSection section);
    void ShowReadout();
    double LimiterThreshold() const;
    void Redraw(params::DynamicsSection section);
    // The window's value written into the editor's slider, then sent.
    void MirrorAndSend(int n);
    params::SetStatus Sender(editor::Editor& w, int n);
    void BypassClick(params::DynamicsSection section);
    void ShowMeter(params::DynamicsSection section, int level);
    // A failed exchange: the window closes once the running handler returns.
    void Note(params::SetStatus status);

    editor::HeldEditor editor_;
    const int slot_;
    int selOut_ = 0;
    bool failed_ = false;
    bool closing_ = false;
    std::array<int, 2> meterTwips_{15, 15};
};

} // namespace dynamics
