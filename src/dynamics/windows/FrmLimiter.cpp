// Compressor and limiter window: layout, opening, the eight parameters, the
// bypass buttons, the curves and the gain-reduction poll.
#include "dynamics/windows/FrmLimiter.h"

#include "dynamics/DynamicsDisplay.h"
#include "dynamics/windows/TransferGraph.h"
#include "editor/face/Build.h"
#include "editor/face/MayClose.h"
#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "model/DevImage.h"
#include "model/DeviceArrays.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Tables.h"
#include "params/DynamicsValues.h"
#include "params/SliderIndex.h"
#include "seams/Seams.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QGroupBox>
#include <QLabel>

namespace dynamics {

using editor::build::Place;
using params::DynamicsSection;
using params::SetStatus;

namespace {

// Side of the square graph in twips, placed at the same spot in both frames.
constexpr int GraphSide = 3000;
constexpr int GraphLeft = 480;
// Low enough that the "+40" label, centred on the graph's top line, stays
// below the frame's title and border.
constexpr int GraphTop = 420;
// X of the meter in twips, right of the graph, which ends at 480 + 3000 = 3480.
constexpr int MeterLeft = 3650;
// With GraphTop at 420, the readout sits at 3740, the sliders at 4020, the bypass at 6720, and the
// frame height is 7220.
constexpr int ReadoutTop = GraphTop + GraphSide + 320;
constexpr int SliderTop = GraphTop + GraphSide + 600;
constexpr int BypassTop = SliderTop + 2700;
constexpr int FrameHeight = SliderTop + 3200;
constexpr double BypassedCurve = 20; // draws the plain 1:1 line
// The first poll comes 300 ms after opening; later ones come every 500 ms.
constexpr int FirstPollMs = 300;
constexpr int PollMs = 500;

// Entry k labels the grid line k eighths from the top or right edge; index 4, the centre line, has
// no label.
const char* const AxisTexts[9] = {"+40", "+30", "+20", "+10", nullptr, "-10", "-20", "-30", "-40"};

// Parameter n of the whole table, using the same table index as Sliders and Texts.
const params::DynamicsParam& Param(int n)
{
    return params::DynamicsParams()[static_cast<size_t>(n)];
}

} // namespace

FrmLimiter::FrmLimiter(editor::Editor& editor)
    : QDialog(editor.widget()), editor_(&editor), slot_(editor.slot())
{
    ui::NameControl(this, "FrmLimiter", -1);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Twips are converted to pixels; the extra 300 leaves room below the frames, which start 120
    // down.
    setFixedSize(ui::TwipsToPx(10900), ui::TwipsToPx(FrameHeight + 300));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    Build();
    Timer1.setObjectName("Timer1");
    // The timer is only connected here; Form_Load starts it.
    connect(&Timer1, &QTimer::timeout, this, &FrmLimiter::Timer1_Timer);
}

void FrmLimiter::Build()
{
    // The compressor starts at 5040 = 120 + 4800 + 120: the limiter's right edge plus the same
    // gap.
    BuildSection(DynamicsSection::Limiter, 120, 4800);
    BuildSection(DynamicsSection::Compressor, 5040, 5740);
}

void FrmLimiter::BuildSection(DynamicsSection section, int left, int width)
{
    using editor::build::Label;
    const bool limiter = section == DynamicsSection::Limiter;
    const QString who = limiter ? "Limiter" : "Compressor";
    QGroupBox* frame = editor::build::Frame(this, {left, 120, width, FrameHeight},
                                            limiter ? "Peak Limiter" : "RMS Compressor");
    auto* graph = Place(new TransferGraph(frame), {GraphLeft, GraphTop, GraphSide, GraphSide},
                        limiter ? "Picture1" : "Picture2", -1, who + " transfer curve");
    (limiter ? Picture1 : Picture2) = graph;
    // 3000 / 8 = 375 twips per grid step.
    const int step = GraphSide / 8;
    for (int k = 0; k < 9; ++k) {
        if (!AxisTexts[k])
            continue;
        // Left labels: k = 0 puts "+40" 120 twips above the top line, so the 240-high label is
        // centred on it.
        Label(frame, {40, GraphTop + step * k - 120, 420, 240}, AxisTexts[k])->setAlignment(Qt::AlignRight);
        // Bottom labels run the other way: k = 0 puts "+40" at the right end, x = 480 + 3000 -
        // 210.
        Label(frame, {GraphLeft + step * (8 - k) - 210, GraphTop + GraphSide + 30, 420, 240}, AxisTexts[k])
            ->setAlignment(Qt::AlignHCenter);
    }
    // The meter: a well the bar grows down in, its value and the unit.
    QLabel* well = Label(frame, {MeterLeft - 30, GraphTop - 15, 360, 2925}, {});
    well->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The bar starts 15 twips high, the no-reduction height.
    QLabel* bar = Label(frame, {MeterLeft, GraphTop, 300, 15}, {}, limiter ? "Label6" : "Label7", -1,
                        who + " gain reduction bar");
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 0));
    bar->setPalette(p);
    (limiter ? Label6 : Label7) = bar;
    QLabel* value = Label(frame, {MeterLeft - 150, GraphTop + GraphSide + 30, 480, 240}, "0",
                          limiter ? "Label8" : "Label5", -1);
    value->setAlignment(Qt::AlignRight);
    (limiter ? Label8 : Label5) = value;
    Label(frame, {MeterLeft + 360, GraphTop + GraphSide + 30, 500, 240}, "[dB]");
    if (limiter)
        Label4 = Label(frame, {120, ReadoutTop, width - 240, 240}, {}, "Label4", -1);

    const auto params = params::SectionParams(section);
    // Equal columns over the frame's inner width; for example, four parameters in 4800 give (4800
    // - 240) / 4 = 1140 twips each.
    const int column = (width - 240) / int(params.size());
    for (const params::DynamicsParam& prm : params) {
        const int n = params::TableIndex(prm);
        // Columns are placed by table index counted from the section's first parameter.
        const int x = 120 + column * (n - params::TableIndex(params.front()));
        auto* slider = Place(new ui::Slider(Qt::Vertical, prm.maximum, frame),
                             {x + (column - 420) / 2, SliderTop, 420, 1800}, prm.sliderName, -1,
                             QString(prm.words) + " slider");
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(prm.ticks);
        auto* box = Place(new ui::NumBox(*prm.spec, frame), {x + 40, SliderTop + 1860, column - 80, 300},
                          prm.boxName, -1, prm.words);
        box->setAlignment(Qt::AlignHCenter);
        QLabel* caption = Label(frame, {x, SliderTop + 2190, column, 420}, prm.windowCaption);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        Sliders[static_cast<size_t>(n)] = slider;
        Texts[static_cast<size_t>(n)] = box;
        connect(slider, &ui::Slider::changed, this, [this, n] { SliderChange(n); });
        connect(box, &ui::NumBox::enterPressed, this, [this, n] { TextEnter(n); });
        // The box's restore text is made from its slider's current position.
        box->setRestore([this, n] { return params::DynamicsText(Param(n), Sliders[size_t(n)]->position()); });
    }
    auto* bypass = Place(new ui::BypassButton("Bypass", frame), {120, BypassTop, 1200, 390},
                         limiter ? "Command7" : "Command5", -1);
    (limiter ? Command7 : Command5) = bypass;
    connect(bypass, &QPushButton::clicked, this,
            limiter ? &FrmLimiter::Command7_Click : &FrmLimiter::Command5_Click);
    if (limiter) {
        Label(frame, {1500, BypassTop + 75, 1400, 240}, "S/H Knee 0%");
        Label(frame, {2950, BypassTop + 75, 1700, 240}, "   Ratio   inf. : 1");
    }
}

bool FrmLimiter::EditorOpen() const
{
    return editor_.get() != nullptr;
}

int FrmLimiter::MeterTwips(DynamicsSection section) const
{
    // Index 0 holds the limiter's last bar height, index 1 the compressor's.
    return meterTwips_[section == DynamicsSection::Limiter ? 0 : 1];
}

void FrmLimiter::Open(int output)
{
    Form_Load(output);
    // Without an open editor, the window is loaded but not shown.
    if (EditorOpen())
        exec();
}

void FrmLimiter::Form_Load(int output)
{
    // Outputs run from 0 to 7; an output of 9 would show as output 8.
    selOut_ = std::clamp(output, 0, 7);
    failed_ = false;
    // The limiter graph's size serves both curves and all the step and centre values.
    const eq::TransferBox box = Picture1->box();
    PicH = box.PicH;
    PicW = box.PicW;
    StepX = PicW / 80;
    StepY = PicH / 80;
    CenterX = PicW / 2;
    CenterY = PicH / 2;
    // Without the editor, the sliders keep what they hold and nothing polls.
    if (!EditorOpen())
        return;
    CopyFromEditor(DynamicsSection::Limiter);
    ShowTexts(DynamicsSection::Limiter);
    // The bypass flags come from the device tables and are set before each Redraw, which reads
    // them.
    LimBypass = model::LimByp[slot_][selOut_] != 0 ? 1 : 0;
    ConfigButtonLimBypTmp();
    ShowReadout();
    Redraw(DynamicsSection::Limiter);
    CmpBypass = model::CmpByp[slot_][selOut_] != 0 ? 1 : 0;
    ConfigButtonCmpBypTmp();
    CopyFromEditor(DynamicsSection::Compressor);
    ShowTexts(DynamicsSection::Compressor);
    Redraw(DynamicsSection::Compressor);
    setWindowTitle("RMS Compressor & Peak Limiter - Output " + QString::number(selOut_ + 1));
    // Each opening restarts the poll at the short first interval.
    Timer1.setInterval(FirstPollMs);
    Timer1.start();
}

void FrmLimiter::CopyFromEditor(DynamicsSection section)
{
    // Looking at an output sends nothing: the editor's sliders already hold
    // what the processor runs, and a send here would also be copied onto the
    // other outputs of the link group. The texts and curves follow in the
    // opening's own steps.
    const model::FlagGuard updating(model::Updating, true);
    editor::Editor& w = *editor_.get();
    for (const params::DynamicsParam& p : params::SectionParams(section))
        Sliders[size_t(params::TableIndex(p))]->setPosition((w.*p.slider)[selOut_]->position());
}

void FrmLimiter::ShowTexts(DynamicsSection section)
{
    for (const params::DynamicsParam& p : params::SectionParams(section)) {
        const size_t n = size_t(params::TableIndex(p));
        Texts[n]->setTextSilently(params::DynamicsText(p, Sliders[n]->position()));
        Texts[n]->repaint();
    }
}

double FrmLimiter::LimiterThreshold() const
{
    // The table holds the dB value; IndexOf turns the slider position into its index.
    return model::ThrTable[size_t(
        params::IndexOf(Sliders[params::LimThr]->position(), params::ThresholdMax))];
}

void FrmLimiter::ShowReadout()
{
    Label4->setText(LimiterReadout(LimiterThreshold()));
    Label4->repaint();
}

void FrmLimiter::Redraw(DynamicsSection section)
{
    if (section == DynamicsSection::Limiter) {
        LoadLineThr(LimBypass ? BypassedCurve : LimiterThreshold());
        return;
    }
    // The curve takes the values the texts show: ratio n:1 at index n - 1, knee in percent.
    const auto index = [this](int n) {
        return params::IndexOf(Sliders[size_t(n)]->position(), Param(n).maximum);
    };
    // Ratio index 3 gives 4:1; the knee index is the percentage itself.
    const double Rto = index(params::CmpRatio) + 1;
    const double Knee1 = index(params::CmpKnee);
    LoadLineCmp(CmpBypass ? BypassedCurve : CompressorCurveThreshold(Sliders[params::CmpThr]->position()),
                Rto, Knee1);
}

void FrmLimiter::LoadLineThr(double dBThr)
{
    Picture1->setLines(eq::LimiterTransferLines(dBThr, {PicW, PicH}));
}

void FrmLimiter::LoadLineCmp(double dBThr, double Rto, double Knee1)
{
    Picture2->setCurve(eq::CompressorTransferCurve(dBThr, Rto, Knee1, {PicW, PicH}));
}

void FrmLimiter::ConfigButtonLimBypTmp()
{
    Command7->ShowBypassed(LimBypass != 0);
}

void FrmLimiter::ConfigButtonCmpBypTmp()
{
    Command5->ShowBypassed(CmpBypass != 0);
}

SetStatus FrmLimiter::Sender(editor::Editor& w, int n)
{
    // Moves made under Updating count as sent and go nowhere.
    if (model::Updating)
        return SetStatus::Sent;
    const params::DynamicsParam& p = Param(n);
    const model::FlagGuard busy(model::CommIdle, false);
    SetStatus s = p.set(w, selOut_);
    // The linked copy runs only after the window's own frame went out; a
    // failed exchange on either link ends the change here.
    if (params::Succeeded(s)) {
        // Held again for the linked copy, whatever the setter's exchange left.
        const model::FlagGuard linking(model::CommIdle, false);
        s = params::LinkSection(w, p.section, selOut_);
    }
    return s;
}

void FrmLimiter::MirrorAndSend(int n)
{
    editor::Editor* w = editor_.get();
    // The editor is gone, so the failure note closes the window.
    if (!w) {
        Note(SetStatus::Failed);
        return;
    }
    {
        const model::FlagGuard updating(model::Updating, true);
        (w->*Param(n).slider)[selOut_]->setPosition(Sliders[size_t(n)]->position());
    }
    Note(Sender(*w, n));
}

void FrmLimiter::SliderChange(int n)
{
    Texts[size_t(n)]->setTextSilently(params::DynamicsText(Param(n), Sliders[size_t(n)]->position()));
    Texts[size_t(n)]->repaint();
    // Only the limiter threshold changes the readout.
    if (n == params::LimThr)
        ShowReadout();
    Redraw(Param(n).section);
    // Held across the mirror and both sends.
    const model::FlagGuard busy(model::CommIdle, false);
    MirrorAndSend(n);
}

void FrmLimiter::TextEnter(int n)
{
    if (model::Updating)
        return;
    ui::NumBox* box = Texts[size_t(n)];
    // entry parses the typed text into a slider position, or gives nothing when it cannot.
    const std::optional<int> position = Param(n).entry(box->text());
    if (!position) {
        box->Fail();
        return;
    }
    // Cleared so that the check below sees only a failure of this change.
    failed_ = false;
    // Written outside Updating: a move runs the slider's change steps, and
    // the Enter sends the value once more below.
    if (Sliders[size_t(n)]->position() != *position) {
        Sliders[size_t(n)]->setPosition(*position);
        SliderChange(n);
        // A send failed and the close is already posted, so the second send is skipped.
        if (failed_)
            return;
    }
    box->setTextSilently(params::DynamicsText(Param(n), *position));
    box->repaint();
    if (n == params::LimThr)
        ShowReadout();
    Redraw(Param(n).section);
    // Sent even when the position did not change, so Enter always resends; after a move, this is
    // the second send.
    MirrorAndSend(n);
}

void FrmLimiter::Command7_Click()
{
    BypassClick(DynamicsSection::Limiter);
}

void FrmLimiter::Command5_Click()
{
    BypassClick(DynamicsSection::Compressor);
}

void FrmLimiter::BypassClick(DynamicsSection section)
{
    const bool limiter = section == DynamicsSection::Limiter;
    int& flag = limiter ? LimBypass : CmpBypass;
    // 0 becomes 1, and anything else becomes 0.
    flag = flag != 0 ? 0 : 1;
    Redraw(section);
    const model::FlagGuard busy(model::CommIdle, false);
    limiter ? ConfigButtonLimBypTmp() : ConfigButtonCmpBypTmp();
    if (editor::Editor* w = editor_.get(); !w) {
        Note(SetStatus::Failed);
    } else {
        // The toggle flips the table's flag once more, so it ends equal to the window's.
        (limiter ? model::LimByp : model::CmpByp)[slot_][selOut_] = int16_t(1 - flag);
        SetStatus s =
            limiter ? params::ToggleLimiterBypass(*w, selOut_) : params::ToggleCompBypass(*w, selOut_);
        if (params::Succeeded(s)) {
            // The wait cursor shows only over the linked copy.
            setCursor(Qt::WaitCursor);
            {
                const model::FlagGuard linking(model::CommIdle, false);
                s = params::LinkSection(*w, section, selOut_);
            }
            unsetCursor();
        }
        // A failure of either the toggle or the linked copy closes the window.
        Note(s);
    }
}

void FrmLimiter::Timer1_Timer()
{
    if (!EditorOpen()) {
        Timer1.stop();
        Note(SetStatus::Failed);
        return;
    }
    // Ticks alternate between limiter and compressor meters, so each section is read every other
    // tick.
    const bool compressor = MeterToggle != 0;
    MeterToggle = compressor ? 0 : 1;
    const uint8_t command = compressor ? devlink::CmdCompMeters : devlink::CmdLimMeters;
    // Only a failed exchange stops here; other statuses go on to read RxBuf.
    if (params::SendRequest(slot_, {command, {}}) == SetStatus::Failed) {
        Note(SetStatus::Failed);
        return;
    }
    // For a device with State 0, the eight output levels are forced to 120, so the meters show no
    // reduction.
    if (model::DeviceTable[slot_].State == 0)
        std::fill(devlink::RxBuf.begin() + 4, devlink::RxBuf.begin() + 12, uint8_t(NoReduction));
    ShowMeter(compressor ? DynamicsSection::Compressor : DynamicsSection::Limiter,
              devlink::RxBuf[size_t(4 + selOut_)]);
    Timer1.setInterval(PollMs);
}

void FrmLimiter::ShowMeter(DynamicsSection section, int level)
{
    const GainReduction reading = ReadGainReduction(level);
    const bool limiter = section == DynamicsSection::Limiter;
    meterTwips_[limiter ? 0 : 1] = reading.barTwips;
    QLabel* bar = limiter ? Label6 : Label7;
    // At least one pixel high, so the bar never vanishes at small heights.
    bar->resize(bar->width(), std::max(1, ui::TwipsToPx(reading.barTwips)));
    (limiter ? Label8 : Label5)->setText(reading.text);
}

void FrmLimiter::Note(SetStatus status)
{
    // Only Failed counts; the first failure posts the close, and later ones only set failed_.
    if (status != SetStatus::Failed)
        return;
    failed_ = true;
    if (closing_)
        return;
    // closing_ stops a second close from being posted before the first has run.
    closing_ = true;
    // Posted, so it runs once the handler on the stack has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            closing_ = false;
            Timer1.stop();
            close();
        },
        Qt::QueuedConnection);
}

bool FrmLimiter::Form_QueryUnload()
{
    // The timer stops only once closing is allowed, so a refused close keeps polling.
    if (!editor::MayCloseWindow())
        return false;
    Timer1.stop();
    return true;
}

void FrmLimiter::reject()
{
    // Escape and the close button both come here.
    if (Form_QueryUnload())
        QDialog::reject();
}

} // namespace dynamics
