// The meter and status poll of the current editor window.
#include "editor/MeterPoll.h"

#include "editor/FrmCtrl.h"
#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/EditorState.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "ui/controls/Figures.h"

#include <QLabel>
#include <QTabWidget>

namespace editor {

namespace {
constexpr int PollMs = 100;
const QColor Green(0, 192, 0);
const QColor Red(255, 0, 0);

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

MeterReading ReadMeter(double m)
{
    const double v = m / 2 - 60 + 14.2;
    if (v < -30)
        return {0, QStringLiteral("<-30"), QColor()};
    if (v < 14.2)
        return {float(v + 34), model::NumberText(model::Nearest(v * 10) / 10), Green};
    return {49, model::NumberText(v), Red};
}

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
