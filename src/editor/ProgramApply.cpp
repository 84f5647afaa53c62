// The program apply as one ordered list of fill steps: those of the channel
// level family and the apply's own input-equaliser frames are here, the
// others in the handler files of their families (ApplySteps.h).
#include "editor/ProgramApply.h"

#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "eq/windows/OutputPlot.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/ChannelLevel.h"
#include "params/Sequence.h"
#include "params/gui/ChannelLevelGui.h"
#include "ui/controls/Figures.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <algorithm>
#include <map>

namespace editor {

namespace {

int Flag(uint8_t mask, int k)
{
    return (mask >> k) & 1;
}

using apply::Ok;

// Step 11 and 13: level bypass and mutes are derived from their masks.
bool DeriveLevelFlags(FrmCtrl&, int slot)
{
    const auto& mem = model::DevMem[slot].Mem;
    model::DevRecord& rec = model::DevRec[slot];
    for (int ch = 0; ch < 16; ++ch) {
        const int side = ch / 8;
        model::LevelByp[slot][ch] =
            int16_t(Flag(mem[side == 0 ? model::MemInBypMask : model::MemOutBypMask], ch % 8));
        rec.Phase[ch] = Flag(mem[model::MemPhaseMask[side]], ch % 8);
        rec.Mute[ch] = Flag(mem[model::MemMuteMask[side]], ch % 8);
    }
    return true;
}

// Step 12: the output polarity tips of the block diagram.
bool PhaseTips(FrmCtrl& w, int slot)
{
    for (int o = 0; o < 8; ++o)
        w.Label100[260 + o]->setToolTip(model::DevRec[slot].Phase[8 + o] == 0 ? "0'" : "180'");
    return true;
}

// A stored 16-bit value bounded to a control's range; the image keeps the
// bytes, so a damaged value is shown bounded and saved back as it was.
struct KeptBytes {
    std::array<uint8_t, model::DevImage::MemSize>& mem;
    int hi, lo;
    uint8_t hiByte, loByte;
    bool restore;
    ~KeptBytes()
    {
        if (restore) {
            mem[hi] = hiByte;
            mem[lo] = loByte;
        }
    }
};

// Step 14: mute, phase and gain of each channel, then its channel frame.
bool Channels(FrmCtrl& w, int slot)
{
    auto& mem = model::DevMem[slot].Mem;
    const model::DevRecord& rec = model::DevRec[slot];
    bool ok = true;
    for (int ch = 0; ch < 16 && ok; ++ch) {
        const int code = mem[model::MemGainHi[ch]] * 256 + mem[model::MemGainLo[ch]];
        const int top = params::GainTop(ch);
        {
            const model::FlagGuard updating(model::Updating, true);
            w.Check1[ch]->setValue(int(rec.Mute[ch]));
            w.Check2[ch]->setChecked(rec.Phase[ch] != 0);
            w.Slider1[ch]->setPosition(top - code);
        }
        const KeptBytes kept{mem,
                             model::MemGainHi[ch],
                             model::MemGainLo[ch],
                             mem[model::MemGainHi[ch]],
                             mem[model::MemGainLo[ch]],
                             code > top};
        ok = Ok(params::ApplyChannelGain(w, ch)) && Ok(params::SetMute(w, ch));
        params::ShowLevelBypass(w, ch);
        StepProgress(w);
    }
    return ok;
}

// Step 16: the two master levels.
bool Masters(FrmCtrl& w, int slot)
{
    auto& mem = model::DevMem[slot].Mem;
    const int percent = mem[model::MemMaster[0] + 1];
    const int volume = mem[model::MemMaster[1]] * 256 + mem[model::MemMaster[1] + 1];
    {
        const model::FlagGuard updating(model::Updating, true);
        w.Slider100[0]->setPosition(percent);
    }
    {
        // Only the low byte is read; the high byte is rewritten from the slider.
        const KeptBytes kept{mem,
                             model::MemMaster[0] + 1,
                             model::MemMaster[0] + 1,
                             uint8_t(percent),
                             uint8_t(percent),
                             percent > params::MasterPercentTop};
        if (!Ok(params::SetMasterVolume(w, 0)))
            return false;
    }
    StepProgress(w);
    {
        const model::FlagGuard updating(model::Updating, true);
        w.Slider100[1]->setPosition(volume);
    }
    const KeptBytes kept{mem,
                         model::MemMaster[1],
                         model::MemMaster[1] + 1,
                         mem[model::MemMaster[1]],
                         mem[model::MemMaster[1] + 1],
                         volume > params::MasterVolumeTop};
    const bool ok = Ok(params::SetMasterVolume(w, 1));
    StepProgress(w);
    return ok;
}

// Step 17: the input-equaliser block, both sets of every input, as 4-byte
// memory writes. Stops at the first failed frame.
bool InputEqBlock(FrmCtrl& w, int slot)
{
    constexpr int first = model::MemEqInBand[0];
    constexpr int count = 8 * model::MemInEqBlockSize / 4;
    const auto& mem = model::DevMem[slot].Mem;
    for (int k = 0; k < count; ++k) {
        const int a = first + 4 * k;
        const devlink::Request write = devlink::WriteMem4Request(
            model::DevAddrProgram + a, {mem[a], mem[a + 1], mem[a + 2], mem[a + 3]});
        if (!params::Succeeded(params::SendRequest(slot, write)))
            return false;
        StepProgress(w);
    }
    return true;
}

// Step 18: the three bands of every input from the set of its present mode
// (Line when its record says exactly Line, else Mic).
bool InputEqBands(FrmCtrl& w, int slot)
{
    const model::DevRecord& rec = model::DevRec[slot];
    for (int k = 0; k < 24; ++k) {
        const int in = k / 3;
        const bool mic = rec.MicLine[in] != 1.0;
        if (!params::Succeeded(
                params::SendRequest(slot, devlink::InEqBandRequest(model::DevMem[slot], in, k % 3, mic))))
            return false;
        StepProgress(w);
    }
    return true;
}

// Step 34: every graph plotted from the new curves.
bool RedrawGraphs(FrmCtrl& w, int)
{
    model::NoPlot = false;
    for (int o = 0; o < 8; ++o)
        eq::RedrawGraphOut(w, 8 + o);
    return true;
}

struct Step {
    const char* name;
    bool (*run)(FrmCtrl& window, int slot);
};

// The apply, in the order its steps run.
constexpr Step Steps[] = {
    {"stereo pairs unlinked", apply::UnlinkPairs},
    {"balanced inputs", apply::Balanced},
    {"input filters", apply::Filters},
    {"feedback deviation", apply::Deviation},
    {"feedback on/off", apply::Feedback},
    {"Mic/Line lists", apply::MicLineLists},
    {"noise gates", apply::NoiseGates},
    {"automixer", apply::AutoMixer},
    {"ducker", apply::Ducker},
    {"feedback or equaliser", apply::FbkEq},
    {"level bypass, polarity and mute flags", DeriveLevelFlags},
    {"output polarity tips", PhaseTips},
    {"channel levels", Channels},
    {"Mic/Line applied", apply::MicLineApplied},
    {"master levels", Masters},
    {"input equaliser block", InputEqBlock},
    {"input equaliser bands", InputEqBands},
    {"output equaliser bypass flags", apply::DeriveBandBypass},
    {"output equaliser bands", apply::Bands},
    {"output equaliser curves", apply::RedrawCurves},
    {"crossovers", apply::Crossovers},
    {"delay bypass flags", apply::DelayBypassFlags},
    {"delay unit", apply::DelayUnit},
    {"delays", apply::Delays},
    {"delay unit option", apply::DelayUnitOption},
    {"compressor and limiter bypass flags", apply::DeriveBypassFlags},
    {"compressors", apply::Compressors},
    {"limiters", apply::Limiters},
    {"crosspoints", apply::Crosspoints},
    {"routing selection", apply::FirstOutput},
    {"phantom power", apply::Phantom},
    {"link groups", apply::LinkGroups},
    {"graphs", RedrawGraphs},
    {"channel names", apply::Names},
    {"equaliser cursors", apply::Cursors},
    {"front-panel lock", apply::PanelLock},
    {"stereo pairs", apply::StereoPairs},
};

// A test's stand-in for one step, by name.
std::map<QString, FillStep>& StandIns()
{
    static std::map<QString, FillStep> standIns;
    return standIns;
}

} // namespace

QStringList FillStepNames()
{
    QStringList names;
    for (const Step& step : Steps)
        names << step.name;
    return names;
}

void StandInForFillStep(const QString& name, FillStep standIn)
{
    if (standIn)
        StandIns()[name] = std::move(standIn);
    else
        StandIns().erase(name);
}

void StepProgress(FrmCtrl& w)
{
    if (model::TransferFlag)
        w.ProgressBar1->setValue(w.ProgressBar1->value() + 1);
}

std::function<bool()> ApplyTo(FrmCtrl& w)
{
    return [&w] { return LoadProgramInWindow(w); };
}

bool LoadProgramInWindow(FrmCtrl& w)
{
    const int slot = w.slot();
    // The page in view comes back at the end; the link groups start cleared.
    const int page = w.Tab();
    model::InLinkMask[slot] = 0;
    model::OutLinkMask[slot] = 0;
    model::StereoLinkIn[slot].fill(false);
    for (const Step& step : Steps) {
        const model::FlagGuard updating(model::Updating, false);
        const auto standIn = StandIns().find(step.name);
        if (!(standIn != StandIns().end() ? standIn->second(w, slot) : step.run(w, slot)))
            return false;
    }
    w.SetTab(page);
    return true;
}

} // namespace editor
