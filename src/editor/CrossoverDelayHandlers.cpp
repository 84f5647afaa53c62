// Handlers of the crossover filters and the output delays, the delay unit
// option buttons, and their steps of the program apply.
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/TypedNumber.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/Crossover.h"
#include "params/Delay.h"
#include "params/Frequency.h"
#include "params/gui/CrossoverGui.h"
#include "params/gui/DelayGui.h"
#include "params/gui/LinksGui.h"
#include "params/gui/OutputEqGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/UpDown.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace editor {

using params::SetStatus;

namespace {

// After a successful crossover change: the filter's curve and its output's
// graph, then the linked outputs, each after a pause when the slope changed.
void AfterCrossover(FrmCtrl& w, int f, bool paused)
{
    eq::GraphCrossover(w, f);
    params::LinkCrossover(w, f, paused);
}

// After a successful delay change: the output's curve with its delay phase,
// then the linked outputs.
void AfterDelay(FrmCtrl& w, int o)
{
    params::RedrawEqCurve(w, o);
    params::LinkDelay(w, o);
}

// A delay handler: the change sent, then on success the curve and the links.
template <class Set> void DelayHandler(FrmCtrl& w, int o, Set set)
{
    HandleValue(w, set, [&w, o] { AfterDelay(w, o); });
}

// A typed frequency outside 20..20000 Hz becomes the limit it passed, shown
// before the setter reads the box.
void HoldFrequency(FrmCtrl& w, int f)
{
    const QString text = w.Text8[f]->text();
    const QString held = params::ClampFrequencyText(text);
    if (held != text)
        w.Text8[f]->setTextSilently(held);
}

// The delay box's entry: blanks around it dropped, cut at its first blank,
// either separator as the user's.
std::optional<double> TypedDelay(const QString& text)
{
    QString s = text.trimmed().section(' ', 0, 0);
    if (model::DecimalComma == 1)
        s.replace('.', ',');
    if (s.isEmpty())
        return std::nullopt;
    return model::ParseNumber(s);
}

SetStatus EnterDelay(FrmCtrl& w, int o)
{
    const std::optional<double> typed = TypedDelay(w.Text2[o]->text());
    if (!typed) {
        w.Text2[o]->Fail();
        return SetStatus::Refused;
    }
    const params::DelaySteps steps = params::DelayFromTyped(*typed, model::DevRec[w.slot()].DelayUnit);
    {
        const model::FlagGuard updating(model::Updating, true);
        w.UpDown2[o]->setValue(steps.ms);
        w.UpDown1[o]->setValue(steps.fine);
    }
    return params::SetDelay(w, o);
}

void ConnectCrossover(FrmCtrl& w, int f)
{
    QObject::connect(w.Combo2[f], &QComboBox::activated, &w, [&w, f] {
        HandleValue(
            w,
            [&w, f] {
                HoldFrequency(w, f);
                return params::SetCrossover(w, f);
            },
            [&w, f] { AfterCrossover(w, f, true); });
    });
    QObject::connect(w.Text8[f], &ui::NumBox::enterPressed, &w, [&w, f] {
        HandleValue(
            w,
            [&w, f] {
                if (!TypedNumber(w.Text8[f]))
                    return SetStatus::Refused;
                HoldFrequency(w, f);
                return params::SetCrossover(w, f);
            },
            [&w, f] { AfterCrossover(w, f, false); });
    });
    // Leaving the box without Enter shows the frequency last stored.
    w.Text8[f]->setRestore([&w, f] { return params::StoredCrossoverText(w.slot(), f); });
}

void ConnectDelay(FrmCtrl& w, int o)
{
    const auto setDelay = [&w, o] { DelayHandler(w, o, [&w, o] { return params::SetDelay(w, o); }); };
    QObject::connect(w.UpDown2[o], &ui::UpDown::changed, &w, setDelay);
    QObject::connect(w.UpDown1[o], &ui::UpDown::changed, &w, setDelay);
    QObject::connect(w.Command8[o], &QPushButton::clicked, &w,
                     [&w, o] { DelayHandler(w, o, [&w, o] { return params::ToggleDelayBypass(w, o); }); });
    QObject::connect(w.Text2[o], &ui::NumBox::enterPressed, &w,
                     [&w, o] { DelayHandler(w, o, [&w, o] { return EnterDelay(w, o); }); });
    w.Text2[o]->setRestore([&w, o] { return params::ShownDelayText(w, o); });
}

} // namespace

void WireCrossoversAndDelays(FrmCtrl& w)
{
    for (int f = 0; f < 16; ++f)
        ConnectCrossover(w, f);
    for (int o = 0; o < 8; ++o)
        ConnectDelay(w, o);
    for (int i = 0; i < 2; ++i)
        QObject::connect(w.Option1[i], &QRadioButton::clicked, &w,
                         [&w, i] { Handle(w, [&w, i] { params::SetDelayUnit(w, i); }); });
}

namespace apply {

namespace {

// Stored bytes beyond their control's range are shown and sent bounded; the
// image keeps them as they were.
class KeepImageBytes {
public:
    KeepImageBytes(int slot, int addr, int count, bool keep)
        : slot_(slot), addr_(addr), count_(keep ? count : 0)
    {
        const auto& mem = model::DevMem[slot].Mem;
        std::copy_n(mem.begin() + addr, count_, saved_.begin());
    }
    ~KeepImageBytes() { std::copy_n(saved_.begin(), count_, model::DevMem[slot_].Mem.begin() + addr_); }

private:
    int slot_, addr_, count_;
    std::array<uint8_t, 3> saved_{};
};

} // namespace

// Crossovers: each filter's box and list from the image, then its setter
// and its curve (drawn with the graphs at the end).
bool Crossovers(FrmCtrl& w, int slot)
{
    for (int f = 0; f < 16; ++f) {
        const params::CrossoverSetting stored = params::CrossoverFromImage(model::DevMem[slot], f);
        {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker blocker(w.Combo2[f]);
            w.Text8[f]->setTextSilently(stored.frequencyText);
            w.Combo2[f]->setCurrentIndex(stored.type);
        }
        const int a = model::MemXo[f];
        const auto& image = model::DevMem[slot];
        const KeepImageBytes kept(slot, a, 2,
                                  params::StoredFrequency(image, a) != params::BoundedFrequency(image, a));
        if (!Ok(params::SetCrossover(w, f)))
            return false;
        {
            const model::FlagGuard noPlot(model::NoPlot, true);
            eq::GraphCrossover(w, f);
        }
        StepProgress(w);
    }
    return true;
}

bool DelayBypassFlags(FrmCtrl&, int slot)
{
    const uint8_t mask = model::DevMem[slot].Mem[model::MemDelayBypMask];
    for (int o = 0; o < 8; ++o)
        model::DelayByp[slot][o] = int16_t((mask >> o) & 1);
    return true;
}

bool DelayUnit(FrmCtrl&, int slot)
{
    // The unit byte as the image holds it: anything but 1 shows time.
    model::DevRec[slot].DelayUnit = model::DevMem[slot].SysMem[17];
    return true;
}

bool Delays(FrmCtrl& w, int slot)
{
    for (int o = 0; o < 8; ++o) {
        const params::DelaySteps steps = params::DelayFromImage(model::DevMem[slot], o);
        {
            const model::FlagGuard updating(model::Updating, true);
            w.UpDown2[o]->setValue(steps.ms);
            w.UpDown1[o]->setValue(steps.fine);
        }
        const int d = model::MemDelay[o];
        const auto& mem = model::DevMem[slot].Mem;
        const KeepImageBytes kept(slot, d, 3,
                                  mem[d] * 256 + mem[d + 1] != steps.ms || mem[d + 2] != steps.fine);
        if (!Ok(params::SetDelay(w, o)))
            return false;
        params::ShowDelayBypass(w, o);
        StepProgress(w);
    }
    return true;
}

bool DelayUnitOption(FrmCtrl& w, int slot)
{
    const double unit = model::DevRec[slot].DelayUnit;
    {
        const model::FlagGuard updating(model::Updating, true);
        QRadioButton* option = w.Option1[params::DelayInMetres(unit) ? 1 : 0];
        const QSignalBlocker blocker(option);
        option->setChecked(true);
    }
    params::SetDelayUnit(w, unit);
    return true;
}

} // namespace apply

} // namespace editor
