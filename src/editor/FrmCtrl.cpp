// Channel editor window: construction, life cycle and the meter and status
// poll.
#include "editor/FrmCtrl.h"

#include "editor/GraphView.h"
#include "editor/MeterPoll.h"
#include "editor/Pages.h"
#include "editor/ProgramApply.h"
#include "editor/Wiring.h"
#include "eq/windows/OutputPlot.h"
#include "link/Commands.h"
#include "link/DeviceIdentity.h"
#include "link/ModRxTx.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/EditorRegistry.h"
#include "link/windows/FrmDevice.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/EditorState.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "params/gui/ChannelLevelGui.h"
#include "seams/Seams.h"
#include "ui/controls/Figures.h"
#include "ui/controls/UpDown.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace editor {

namespace {
constexpr int WidthTwips = 15855;
constexpr int HeightTwips = 10050;
constexpr int TabHeightTwips = 7050;
constexpr int FirstPollMs = 2000;
constexpr int PollMs = 100;

void SetTextColour(QLabel* label, const QColor& colour)
{
    // No colour is the default button text colour, which the label's own
    // palette holds (only its window text is ever set here).
    const QColor wanted = colour.isValid() ? colour : label->palette().color(QPalette::ButtonText);
    if (label->palette().color(QPalette::WindowText) == wanted)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, wanted);
    label->setPalette(p);
}

bool Bit(uint8_t mask, int i)
{
    return (mask >> i) & 1;
}

} // namespace

FrmCtrl::FrmCtrl(int slot, QWidget* parent) : QWidget(parent), slot_(slot)
{
    ui::NameControl(this, "FrmCtrl", slot);
    setFixedSize(FixedSize());
    // The layout's twips tables were drawn for an 8-point face.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    BuildPages();
    Timer1.setObjectName(ui::ControlName("Timer1", slot));
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(slot_); });
}

FrmCtrl::~FrmCtrl()
{
    if (devlink::EditorWindowOf(slot_) == this)
        devlink::SetEditorWindow(slot_, nullptr);
}

void FrmCtrl::BuildPages()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(ui::TwipsRect(0, 0, WidthTwips, TabHeightTwips));
    ui::NameControl(SSTab1, "SSTab1", -1, "Pages");
    SSTab1->addTab(new InputsPage(*this, SSTab1), "Inputs");
    for (int o = 0; o < 8; ++o)
        SSTab1->addTab(new OutputPage(*this, o, SSTab1), QStringLiteral("Output%1").arg(o + 1));
    SSTab1->addTab(new RoutingPage(*this, SSTab1), "Routing");
    SSTab1->addTab(new OverviewPage(*this, SSTab1), "Overview");
    StatusArea(*this, this, TabHeightTwips + 30);

    // Every family's handlers, now that the controls of all pages exist: some
    // families have controls on several pages and in the always-visible area.
    WireLevels(*this);
    WireGraphView(*this);
    WireInputStrips(*this);
    WireInputEqButtons(*this);
    WireOutputEq(*this);
    WireCrossoversAndDelays(*this);
    WireDynamics(*this);
    WireRouting(*this);
    WireAutoMixerDucker(*this);
    WireLinkBoxes(*this);
    WireButtonBar(*this);
}

int64_t FrmCtrl::handle() const
{
    return int64_t(reinterpret_cast<quintptr>(this));
}

bool FrmCtrl::isOpen() const
{
    return model::EditorOpen[slot_] && model::DevWindowHandle[slot_] == handle();
}

int FrmCtrl::Tab() const
{
    return SSTab1->currentIndex();
}

void FrmCtrl::SetTab(int page)
{
    const QSignalBlocker blocker(SSTab1);
    SSTab1->setCurrentIndex(page);
}

QMdiSubWindow* FrmCtrl::subWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QSize FrmCtrl::FixedSize()
{
    return {ui::TwipsToPx(WidthTwips), ui::TwipsToPx(HeightTwips)};
}

QString FrmCtrl::Caption(int slot)
{
    QString prefix;
    if (model::CurConnType == model::ConnUsb)
        prefix = QString();
    else if (model::CurConnType == model::ConnRs485)
        prefix = "ID:" + model::FormatId(model::DevId[slot]);
    else
        prefix = "IP:" + model::DeviceTable[slot].IPText + " ";
    const model::DevRecord& rec = model::DevRec[slot];
    const int p = std::clamp<int>(devlink::PresetNo[slot], 0, 9);
    const QString program = p < 6 ? "0" + QString::number(p + 1) + ": " + rec.ProgName[p]
                                  : "E0" + QString::number(p - 5) + ": " + rec.ExtraName[p - 6];
    return prefix + model::ModelName(model::ModelIndex[slot]) + "- Program load from device - " + program;
}

void FrmCtrl::Form_Load()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    model::CurDev = model::OpenDevIndex;
    const int slot = slot_;
    model::DevWindowHandle[slot] = handle();
    model::CommIdle = true;
    model::ModelIndex[slot] = 1;
    Frame33->show();
    Frame34->show();
    model::AutoOffline = true;
    model::SkipBracket = false;
    model::TransferFlag = false;
    {
        const model::FlagGuard noPlot(model::NoPlot, true);
        const model::FlagGuard inhibit(model::TxInhibit, true);
        // The graph view is set before the fill, so that the fill's own last
        // step plots each graph once with it; only a fill that stopped short
        // of that step leaves the plotting to this window. Every opening
        // starts from the magnitude view, whatever the window last showed.
        for (int o = 0; o < 8; ++o) {
            {
                const model::FlagGuard updating(model::Updating, true);
                const QSignalBlocker mag(Option3[o]), phase(Option4[o]);
                Option3[o]->setChecked(true);
                UpDown4[o]->setValue(1);
                UpDown5[o]->setValue(12);
            }
            Frame30[o]->setVisible(true);
            Frame31[o]->setVisible(true);
            SetOffset(*this, o);
        }
        if (!LoadProgramInWindow(*this))
            for (int o = 0; o < 8; ++o)
                eq::RedrawGraphOut(*this, o + 8);
    }
    ProgressBar1->hide();
    model::MeterLevel[slot].fill(255);
    for (int ch = 0; ch < 16; ++ch) {
        ProgressBar3[ch]->setValue(0);
        Label14[ch]->clear();
    }
    Timer1.setInterval(FirstPollMs);
    Timer1.start();
    model::TxDone = true;
    for (int o = 0; o < 8; ++o)
        LoadLabelGraph(*this, o);
    params::ShowPresetLabel(*this);
    Label19->setText(model::DeviceTable[slot].State == 1 ? "Status: Online" : "Status: Offline");
    const QString caption = Caption(slot);
    setWindowTitle(caption);
    // Inside its sub-window the editor is no window of its own, so Qt does
    // not read it by its title: it is named by the same caption.
    setAccessibleName(caption);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowTitle(caption);
    SetTab(10);
}

void FrmCtrl::LoadCorrectWindow()
{
    for (int s = 0; s < model::SlotCount; ++s)
        if (model::DevWindowHandle[s] == handle()) {
            model::CurDev = int16_t(s);
            return;
        }
}

void FrmCtrl::EnableOtherWindow(bool a)
{
    model::CommIdle = a;
}

void FrmCtrl::Form_Activate()
{
    // Activation may come while a handler or a modal window opened from
    // an editor runs; CtrlBusy goes back to what it was, not to False.
    const model::FlagGuard busy(model::CtrlBusy, true);
    for (int s = 0; s < model::SlotCount; ++s)
        if (model::DevWindowHandle[s] == handle()) {
            model::CurDev = int16_t(s);
            Timer1.start();
            return;
        }
}

void FrmCtrl::Form_Resize()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    if (isMinimized() || (subWindow() && subWindow()->isMinimized()))
        return;
    if (height() != ui::TwipsToPx(HeightTwips) || width() != ui::TwipsToPx(WidthTwips))
        resize(ui::TwipsToPx(WidthTwips), ui::TwipsToPx(HeightTwips));
}

bool FrmCtrl::Form_QueryUnload()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    if (!model::CommIdle) {
        ui::ShowMessage("Please wait the last requested operation to be accomplished", "Close window",
                        ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
        return false;
    }
    if (!model::DevOffline[slot_] &&
        ui::ShowMessage("            Are you sure ? ", "Close window", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return false;
    --model::CtrlWindowCount;
    model::EditorOpen[slot_] = false;
    devlink::ShowEditLabelOpen(slot_, false);
    Timer1.stop();
    model::DevWindowHandle[slot_] = model::NoWindowHandle;
    model::CommIdle = true;
    return true;
}

void FrmCtrl::closeEvent(QCloseEvent* event)
{
    // A window that is not open (never loaded, or closed already) just hides.
    if (isOpen() && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Timer1.stop();
    if (QMdiSubWindow* sub = subWindow())
        sub->hide();
}

void FrmCtrl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !subWindow() && isOpen())
        Form_Activate();
}

void FrmCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isOpen())
        Form_Resize();
}

// Meter and status poll.

void FrmCtrl::PrintVumeterIndB(int idx, int x)
{
    const MeterReading r = ReadMeter(model::MeterLevel[idx][x]);
    Label14[x]->setText(r.text);
    SetTextColour(Label14[x], r.colour);
    SetTextColour(Label15[x], r.colour);
    // The tick returns to the event loop at once, which paints what changed
    // in one pass; painting each bar on its own here costs a flush of the
    // whole window per meter.
    ProgressBar3[x]->setValue(r.bar);
}

void FrmCtrl::ShowLeds(int s)
{
    const model::DevRecord& rec = model::DevRec[s];
    for (int i = 0; i < 8; ++i)
        Shape8[i]->setColour(Bit(model::StatInputOn[s], i) ? ui::LedGrey : ui::LedRed);
    for (int i = 0; i < 8; ++i)
        Shape7[i]->setColour(Bit(model::StatLimit[s], i) ? ui::LedYellow : ui::LedGrey);
    for (int i = 0; i < 8; ++i)
        Shape6[i]->setColour(!Bit(model::StatSignal[s], i) ? ui::LedGrey
                             : Bit(model::StatClip[s], i)  ? ui::LedOrange
                                                           : ui::LedBlue);
    for (int i = 0; i < 8; ++i)
        Shape5[i]->setColour(rec.FbkOn[i] != 0 ? ui::LedRed : ui::LedGrey);
    for (int i = 0; i < 8; ++i) {
        const bool line = rec.MicLine[i] != 0;
        Shape3[i]->setColour(line ? ui::LedRed : ui::LedGrey);
        Shape4[i]->setColour(line ? ui::LedGrey : ui::LedRed);
    }
    Shape1->setColour(model::PhantomFlag[s] != 0 ? ui::LedRed : ui::LedGrey);
}

void FrmCtrl::Timer1_Timer(int s)
{
    if (s != model::CurDev) {
        Timer1.stop();
        return;
    }
    if (!model::TxDone || model::CtrlBusy) {
        Timer1.setInterval(PollMs);
        return;
    }
    if (!model::EditorOpen[s] || model::DevOffline[s])
        return;
    const int page = Tab();
    if (page <= 8) {
        const uint8_t cmd = page == 0 ? devlink::CmdInMeters : devlink::CmdOutMeters;
        if (devlink::SendFrame(s, devlink::PlainRequest(cmd)) < 0)
            return;
        devlink::ClearRxData(s);
        const int first = page == 0 ? 0 : 8;
        for (int n = 0; n < 8; ++n)
            model::MeterLevel[s][first + n] = devlink::RxBuf[4 + n];
    }
    if (devlink::SendFrame(s, devlink::PlainRequest(devlink::CmdStatus)) < 0)
        return;
    devlink::ClearRxData(s);
    model::StatInputOn[s] = devlink::RxBuf[5];
    model::StatLimit[s] = devlink::RxBuf[6];
    model::StatSignal[s] = devlink::RxBuf[7];
    model::StatClip[s] = devlink::RxBuf[8];
    ShowLeds(s);
    const int shown = Tab();
    if (shown <= 8) {
        const int first = shown == 0 ? 0 : 8;
        for (int x = first; x < first + 8; ++x)
            PrintVumeterIndB(s, x);
    }
    Timer1.setInterval(PollMs);
}

} // namespace editor
