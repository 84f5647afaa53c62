// Compressor and limiter setters on the editor's controls.
#include "params/gui/DynamicsGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/DevImage.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/Compressor.h"
#include "params/DynamicsValues.h"
#include "params/Limiter.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QLabel>
#include <QSignalBlocker>

namespace params {

namespace {

using Core = devlink::Request (*)(model::DevImage& image, int o, int position);
enum Param { LimThr, LimRel, LimAtt, CmpThr, CmpRatio, CmpKnee, CmpRel, CmpAtt };

editor::FrmCtrl* Window()
{
    return editor::DevWindow(model::CurDev);
}

void ShowTooltips(editor::FrmCtrl& w, int o)
{
    w.Label100[230 + o]->setToolTip(CompTooltip(w.Text400[o]->text(), w.Text401[o]->text()));
    w.Label100[250 + o]->setToolTip(LimiterTooltip(w.Text9[o]->text()));
}

// The value setter of one parameter: its text from the slider, the block
// byte, the frame, and the tool tips once the frame is out.
SetStatus SetValue(Param which, Core core, int o)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const DynamicsParam& p = DynamicsParams()[which];
    const int position = (w->*p.slider)[o]->position();
    const devlink::Request request = core(model::DevMem[model::CurDev], o, position);
    ui::NumBox* box = (w->*p.box)[o];
    box->setTextSilently(DynamicsText(p, position));
    box->repaint();
    const SetStatus s = SendRequest(model::CurDev, request);
    if (Succeeded(s) && (which == LimThr || which == CmpThr || which == CmpRatio))
        ShowTooltips(*w, o);
    return s;
}

// Writes the positions of output o's section from the image into its sliders
// and texts.
void ShowSection(editor::FrmCtrl& w, DynamicsSection section, int o, const std::array<int, 5>& positions)
{
    const model::FlagGuard updating(model::Updating, true);
    int n = 0;
    for (const DynamicsParam& p : DynamicsParams()) {
        if (p.section != section)
            continue;
        const int position = positions[static_cast<size_t>(n++)];
        (w.*p.slider)[o]->setPosition(position);
        (w.*p.box)[o]->setTextSilently(DynamicsText(p, position));
        (w.*p.box)[o]->repaint();
    }
    ShowTooltips(w, o);
}

} // namespace

const std::array<DynamicsParam, 8>& DynamicsParams()
{
    using C = editor::Controls;
    static const std::array<DynamicsParam, 8> params{{
        {"Slider4", "Text9", &C::Slider4, &C::Text9, ThresholdMax, ThresholdText, ThresholdEntry,
         SetLimiterThreshold, &ui::boxes::Dynamics, DynamicsSection::Limiter, "limiter threshold"},
        {"Slider5", "Text10", &C::Slider5, &C::Text10, TimeMax, ReleaseText, ReleaseEntry, SetLimiterRelease,
         &ui::boxes::Dynamics, DynamicsSection::Limiter, "limiter release"},
        {"Slider6", "Text11", &C::Slider6, &C::Text11, TimeMax, AttackText, AttackEntry, SetLimiterAttack,
         &ui::boxes::Dynamics, DynamicsSection::Limiter, "limiter attack"},
        {"Slider400", "Text400", &C::Slider400, &C::Text400, ThresholdMax, ThresholdText, ThresholdEntry,
         SetCompThreshold, &ui::boxes::Dynamics, DynamicsSection::Compressor, "compressor threshold"},
        {"Slider401", "Text401", &C::Slider401, &C::Text401, RatioMax, RatioText, RatioEntry, SetCompRatio,
         &ui::boxes::Ratio, DynamicsSection::Compressor, "compressor ratio"},
        {"Slider402", "Text402", &C::Slider402, &C::Text402, KneeMax, KneeText, KneeEntry, SetCompKnee,
         &ui::boxes::Knee, DynamicsSection::Compressor, "compressor knee"},
        {"Slider403", "Text403", &C::Slider403, &C::Text403, TimeMax, ReleaseText, ReleaseEntry,
         SetCompRelease, &ui::boxes::Dynamics, DynamicsSection::Compressor, "compressor release"},
        {"Slider404", "Text404", &C::Slider404, &C::Text404, TimeMax, AttackText, AttackEntry, SetCompAttack,
         &ui::boxes::Dynamics, DynamicsSection::Compressor, "compressor attack"},
    }};
    return params;
}

QString DynamicsText(const DynamicsParam& p, int position)
{
    return p.text(IndexOf(position, p.maximum));
}

SetStatus SetCompThreshold(int o)
{
    return SetValue(CmpThr, params::SetCompThreshold, o);
}
SetStatus SetCompRatio(int o)
{
    return SetValue(CmpRatio, params::SetCompRatio, o);
}
SetStatus SetCompKnee(int o)
{
    return SetValue(CmpKnee, params::SetCompKnee, o);
}
SetStatus SetCompRelease(int o)
{
    return SetValue(CmpRel, params::SetCompRelease, o);
}
SetStatus SetCompAttack(int o)
{
    return SetValue(CmpAtt, params::SetCompAttack, o);
}
SetStatus SetLimiterThreshold(int o)
{
    return SetValue(LimThr, params::SetLimiterThreshold, o);
}
SetStatus SetLimiterRelease(int o)
{
    return SetValue(LimRel, params::SetLimiterRelease, o);
}
SetStatus SetLimiterAttack(int o)
{
    return SetValue(LimAtt, params::SetLimiterAttack, o);
}

SetStatus ToggleCompBypass(int o)
{
    if (!Window())
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const SetStatus s =
        SendRequest(slot, params::ToggleCompBypass(model::DevMem[slot], model::CmpByp[slot], o));
    if (Succeeded(s))
        ShowCompBypass(o);
    return s;
}

void ShowCompBypass(int o)
{
    if (editor::FrmCtrl* w = Window())
        w->Command5[o]->ShowBypassed(model::CmpByp[model::CurDev][o] != 0);
}

SetStatus ToggleLimiterBypass(int o)
{
    if (!Window())
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const SetStatus s =
        SendRequest(slot, params::ToggleLimiterBypass(model::DevMem[slot], model::LimByp[slot], o));
    if (Succeeded(s))
        ShowLimiterBypass(o);
    return s;
}

void ShowLimiterBypass(int o)
{
    if (editor::FrmCtrl* w = Window())
        w->Command7[o]->ShowBypassed(model::LimByp[model::CurDev][o] != 0);
}

void ShowCompressor(editor::FrmCtrl& w, int o)
{
    const CompressorPositions c = CompressorPositionsOf(model::DevMem[model::CurDev], o);
    ShowSection(w, DynamicsSection::Compressor, o, {c.threshold, c.ratio, c.knee, c.release, c.attack});
    w.Command5[o]->ShowBypassed(model::CmpByp[model::CurDev][o] != 0);
}

void ShowLimiter(editor::FrmCtrl& w, int o)
{
    const LimiterPositions l = LimiterPositionsOf(model::DevMem[model::CurDev], o);
    ShowSection(w, DynamicsSection::Limiter, o, {l.threshold, l.release, l.attack});
    w.Command7[o]->ShowBypassed(model::LimByp[model::CurDev][o] != 0);
}

SetStatus LinkCompressor(int o)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const CompressorPositions source{w->Slider400[o]->position(), w->Slider401[o]->position(),
                                     w->Slider402[o]->position(), w->Slider403[o]->position(),
                                     w->Slider404[o]->position()};
    return params::LinkCompressor(slot, model::DevMem[slot], model::CmpByp[slot], model::OutLinked[slot], o,
                                  source, [w](int t) { ShowCompressor(*w, t); });
}

SetStatus LinkPeakLimiter(int o)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const LimiterPositions source{w->Slider4[o]->position(), w->Slider5[o]->position(),
                                  w->Slider6[o]->position()};
    return params::LinkPeakLimiter(slot, model::DevMem[slot], model::LimByp[slot], model::OutLinked[slot], o,
                                   source, [w](int t) { ShowLimiter(*w, t); });
}

SetStatus LinkSection(DynamicsSection section, int o)
{
    return section == DynamicsSection::Limiter ? LinkPeakLimiter(o) : LinkCompressor(o);
}

} // namespace params
