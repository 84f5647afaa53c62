// The compressor and limiter controls of the output pages: slider changes,
// typed values, lost-focus restores and the two bypass buttons, the buttons
// that open the compressor and limiter window, and the program apply's
// dynamics steps. A change that went out is copied onto the output link group
// by the setters' own link walk; a refused or failed change is not.
#include "dynamics/windows/FrmLimiter.h"
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "model/DevImage.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/MemoryMap.h"
#include "params/gui/DynamicsGui.h"
#include "seams/Seams.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QPushButton>
#include <vector>

namespace editor {

namespace {

using params::DynamicsParam;
using params::DynamicsSection;
using params::SetStatus;

void SliderChange(FrmCtrl& w, const DynamicsParam& p, int o)
{
    HandleValue(
        w,
        [&] {
            const SetStatus s = p.set(w, o);
            if (p.pauses)
                ui::Pause(20);
            return s;
        },
        [&] { params::LinkSection(w, p.section, o); });
}

// Enter: the typed value moves the slider (display only) and the setter
// sends it once; the setter then shows the table's text in the box.
void TextEnter(FrmCtrl& w, const DynamicsParam& p, int o)
{
    HandleValue(
        w,
        [&] {
            ui::NumBox* box = (w.*p.box)[o];
            const std::optional<int> position = p.entry(box->text());
            if (!position) {
                box->Fail();
                return SetStatus::Refused;
            }
            (w.*p.slider)[o]->setPosition(*position);
            return p.set(w, o);
        },
        [&] { params::LinkSection(w, p.section, o); });
}

void BypassClick(FrmCtrl& w, DynamicsSection section, int o)
{
    HandleValue(
        w,
        [&] {
            return section == DynamicsSection::Limiter ? params::ToggleLimiterBypass(w, o)
                                                       : params::ToggleCompBypass(w, o);
        },
        [&] { params::LinkSection(w, section, o); });
}

// "RMS Compressor" and "P. Limiter": the window of output o, modal; the busy
// flag holds the editor's own poll off until it closes.
void OpenWindow(FrmCtrl& w, int o)
{
    HandleView(w, [&] {
        auto* window = w.findChild<dynamics::FrmLimiter*>();
        if (!window)
            window = new dynamics::FrmLimiter(w);
        window->Open(o);
    });
}

} // namespace

void WireDynamics(FrmCtrl& w)
{
    for (const DynamicsParam& p : params::DynamicsParams())
        for (int o = 0; o < 8; ++o) {
            FrmCtrl* win = &w;
            QObject::connect((w.*p.slider)[o], &ui::Slider::changed, &w,
                             [win, &p, o] { SliderChange(*win, p, o); });
            QObject::connect((w.*p.box)[o], &ui::NumBox::enterPressed, &w,
                             [win, &p, o] { TextEnter(*win, p, o); });
            (w.*p.box)[o]->setRestore(
                [win, &p, o] { return params::DynamicsText(p, (win->*p.slider)[o]->position()); });
        }
    for (int o = 0; o < 8; ++o) {
        FrmCtrl* win = &w;
        QObject::connect(w.Command5[o], &QPushButton::clicked, &w,
                         [win, o] { BypassClick(*win, DynamicsSection::Compressor, o); });
        QObject::connect(w.Command7[o], &QPushButton::clicked, &w,
                         [win, o] { BypassClick(*win, DynamicsSection::Limiter, o); });
        QObject::connect(w.Command50[o], &QPushButton::clicked, &w, [win, o] { OpenWindow(*win, o); });
        QObject::connect(w.Command51[o], &QPushButton::clicked, &w, [win, o] { OpenWindow(*win, o); });
    }
}

namespace apply {

// Program apply. The bypass flags follow the two mask bytes.
bool DeriveBypassFlags(FrmCtrl&, int slot)
{
    const auto& mem = model::DevMem[slot].Mem;
    for (int o = 0; o < 8; ++o) {
        model::CmpByp[slot][o] = int16_t((mem[model::MemCmpBypMask] >> o) & 1);
        model::LimByp[slot][o] = int16_t((mem[model::MemLimBypMask] >> o) & 1);
    }
    return true;
}

namespace {

// A section of every output: its sliders from the image (each byte bounded to
// its slider), then its setters and its bypass colour. A byte beyond its
// table is shown and sent bounded; the image keeps it (a byte within its
// table is written back unchanged by its setter anyway).
bool ApplySection(FrmCtrl& w, int slot, DynamicsSection section)
{
    const bool limiter = section == DynamicsSection::Limiter;
    auto& mem = model::DevMem[slot].Mem;
    for (int o = 0; o < 8; ++o) {
        const auto first = mem.begin() + params::BlockStart(section, o);
        const auto last = first + params::BlockLength(section);
        const std::vector<uint8_t> kept(first, last);
        limiter ? params::ShowLimiter(w, o) : params::ShowCompressor(w, o);
        bool ok = true;
        for (const DynamicsParam& p : params::SectionParams(section))
            if (ok)
                ok = p.set(w, o) != SetStatus::Failed;
        std::copy(kept.begin(), kept.end(), first);
        if (!ok)
            return false;
        StepProgress(w);
    }
    return true;
}

} // namespace

bool Compressors(FrmCtrl& w, int slot)
{
    return ApplySection(w, slot, DynamicsSection::Compressor);
}

bool Limiters(FrmCtrl& w, int slot)
{
    return ApplySection(w, slot, DynamicsSection::Limiter);
}

} // namespace apply

} // namespace editor
