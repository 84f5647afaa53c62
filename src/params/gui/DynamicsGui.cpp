// Compressor and limiter setters on the editor's controls, and the table of
// their eight parameters.
#include "params/gui/DynamicsGui.h"

#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/Compressor.h"
#include "params/DynamicsValues.h"
#include "params/Limiter.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QLabel>

namespace params {

namespace {

using C = editor::Controls;
// The limiter's entries come first in the table and CmpThr is the first compressor index, so this
// count (three) is where SectionParams splits the table. Reordering the table or DynamicsIndex
// without keeping the limiter first breaks that split.
constexpr int LimiterParams = CmpThr;

// Entries must stay in DynamicsIndex order because SetValue indexes the table with that enum. Each
// entry gives the same setter name to store and set, and the pointer type picks the overload.
// store takes the device image and a position and returns a request. set takes the editor and is
// the wrapper defined further down in this file. Only the thresholds and the ratio have tooltip
// set, since those are the texts ShowTooltips reads.
const std::array<DynamicsParam, 8> Table{{
    {.section = DynamicsSection::Limiter,
     .offset = LimThresholdByte,
     .maximum = ThresholdMax,
     .text = ThresholdText,
     .entry = ThresholdEntry,
     .store = SetLimiterThreshold,
     .set = SetLimiterThreshold,
     .sliderName = "Slider4",
     .boxName = "Text9",
     .slider = &C::Slider4,
     .box = &C::Text9,
     .spec = &ui::boxes::Dynamics,
     .words = "limiter threshold",
     .pageCaption = "Threshold [dBu]",
     .windowCaption = "Threshold [dBu]",
     .pageAxis = 450,
     .ticks = 7,
     .tooltip = true,
     .pauses = false},
    {.section = DynamicsSection::Limiter,
     .offset = LimReleaseByte,
     .maximum = TimeMax,
     .text = ReleaseText,
     .entry = ReleaseEntry,
     .store = SetLimiterRelease,
     .set = SetLimiterRelease,
     .sliderName = "Slider5",
     .boxName = "Text10",
     .slider = &C::Slider5,
     .box = &C::Text10,
     .spec = &ui::boxes::Dynamics,
     .words = "limiter release",
     .pageCaption = "Release [sec.]",
     .windowCaption = "Release [sec]",
     .pageAxis = 1260,
     .ticks = 1,
     .tooltip = false,
     .pauses = false},
    {.section = DynamicsSection::Limiter,
     .offset = LimAttackByte,
     .maximum = TimeMax,
     .text = AttackText,
     .entry = AttackEntry,
     .store = SetLimiterAttack,
     .set = SetLimiterAttack,
     .sliderName = "Slider6",
     .boxName = "Text11",
     .slider = &C::Slider6,
     .box = &C::Text11,
     .spec = &ui::boxes::Dynamics,
     .words = "limiter attack",
     .pageCaption = "Attack [ms]",
     .windowCaption = "Attack [ms]",
     .pageAxis = 1980,
     .ticks = 1,
     .tooltip = false,
     .pauses = false},
    {.section = DynamicsSection::Compressor,
     .offset = CompThresholdByte,
     .maximum = ThresholdMax,
     .text = ThresholdText,
     .entry = ThresholdEntry,
     .store = SetCompThreshold,
     .set = SetCompThreshold,
     .sliderName = "Slider400",
     .boxName = "Text400",
     .slider = &C::Slider400,
     .box = &C::Text400,
     .spec = &ui::boxes::Dynamics,
     .words = "compressor threshold",
     .pageCaption = "Threshold [dBu]",
     .windowCaption = "Threshold [dBu]",
     .pageAxis = 450,
     .ticks = 7,
     .tooltip = true,
     .pauses = false},
    {.section = DynamicsSection::Compressor,
     .offset = CompRatioByte,
     .maximum = RatioMax,
     .text = RatioText,
     .entry = RatioEntry,
     .store = SetCompRatio,
     .set = SetCompRatio,
     .sliderName = "Slider401",
     .boxName = "Text401",
     .slider = &C::Slider401,
     .box = &C::Text401,
     .spec = &ui::boxes::Ratio,
     .words = "compressor ratio",
     .pageCaption = "Ratio [In:Out]",
     .windowCaption = "Ratio [In:Out]",
     .pageAxis = 1170,
     .ticks = 1,
     .tooltip = true,
     .pauses = false},
    {.section = DynamicsSection::Compressor,
     .offset = CompKneeByte,
     .maximum = KneeMax,
     .text = KneeText,
     .entry = KneeEntry,
     .store = SetCompKnee,
     .set = SetCompKnee,
     .sliderName = "Slider402",
     .boxName = "Text402",
     .slider = &C::Slider402,
     .box = &C::Text402,
     .spec = &ui::boxes::Knee,
     .words = "compressor knee",
     .pageCaption = "S/H Knee [%]",
     .windowCaption = "S/H Knee [%]",
     .pageAxis = 1890,
     .ticks = 4,
     .tooltip = false,
     .pauses = true},
    {.section = DynamicsSection::Compressor,
     .offset = CompReleaseByte,
     .maximum = TimeMax,
     .text = ReleaseText,
     .entry = ReleaseEntry,
     .store = SetCompRelease,
     .set = SetCompRelease,
     .sliderName = "Slider403",
     .boxName = "Text403",
     .slider = &C::Slider403,
     .box = &C::Text403,
     .spec = &ui::boxes::Dynamics,
     .words = "compressor release",
     .pageCaption = "Release [sec.]",
     .windowCaption = "Release [sec]",
     .pageAxis = 2670,
     .ticks = 1,
     .tooltip = false,
     .pauses = false},
    {.section = DynamicsSection::Compressor,
     .offset = CompAttackByte,
     .maximum = TimeMax,
     .text = AttackText,
     .entry = AttackEntry,
     .store = SetCompAttack,
     .set = SetCompAttack,
     .sliderName = "Slider404",
     .boxName = "Text404",
     .slider = &C::Slider404,
     .box = &C::Text404,
     .spec = &ui::boxes::Dynamics,
     .words = "compressor attack",
     .pageCaption = "Attack [ms]",
     .windowCaption = "Attack [ms]",
     .pageAxis = 3390,
     .ticks = 1,
     .tooltip = false,
     .pauses = true},
}};

// Output o's compressor label (Label100[230 + o]) is built from the threshold and ratio texts, and
// its limiter label (Label100[250 + o]) from the limiter threshold text. It reads the text boxes,
// not the image, so it must run after those boxes are written.
void ShowTooltips(editor::Editor& w, int o)
{
    w.Label100[230 + o]->setToolTip(CompTooltip(w.Text400[o]->text(), w.Text401[o]->text()));
    w.Label100[250 + o]->setToolTip(LimiterTooltip(w.Text9[o]->text()));
}

// The value setter of one parameter: its text from the slider, the block
// byte, the frame, and the tool tips once the frame is out.
SetStatus SetValue(editor::Editor& w, DynamicsIndex which, int o)
{
    // which must be a valid DynamicsIndex, because it indexes the eight-entry table unchecked.
    const DynamicsParam& p = Table[which];
    const int position = (w.*p.slider)[o]->position();
    // The byte is stored in the slot's image before anything is sent, so the image holds the new
    // value even if the exchange fails.
    const devlink::Request request = p.store(model::DevMem[w.slot()], o, position);
    ui::NumBox* box = (w.*p.box)[o];
    // The shown text is derived from the position through the stored index, not from the slider's
    // own scale. repaint then paints it at once, before the send below.
    box->setTextSilently(DynamicsText(p, position));
    box->repaint();
    // Tool tips change only after a successful send and only for parameters that appear in them;
    // the other five parameters leave the labels alone.
    const SetStatus s = SendRequest(w.slot(), request);
    if (Succeeded(s) && p.tooltip)
        ShowTooltips(w, o);
    return s;
}

// Writes output o's section from the image into its sliders (each byte
// bounded to its slider) and texts.
void ShowSection(editor::Editor& w, DynamicsSection section, int o)
{
    // model::Updating stays raised while the sliders and boxes are written from the image.
    const model::FlagGuard updating(model::Updating, true);
    const model::DevImage& image = model::DevMem[w.slot()];
    for (const DynamicsParam& p : SectionParams(section)) {
        // The block byte is read through the section's own reader and turned into a slider
        // position. The header states the result is bounded to the slider.
        const int position = section == DynamicsSection::Limiter
                                 ? LimiterPosition(image, o, LimiterByte(p.offset))
                                 : CompressorPosition(image, o, CompressorByte(p.offset));
        (w.*p.slider)[o]->setPosition(position);
        (w.*p.box)[o]->setTextSilently(DynamicsText(p, position));
        (w.*p.box)[o]->repaint();
    }
    // Unlike SetValue, both labels are refreshed here unconditionally, whatever the section's
    // tooltip flags.
    ShowTooltips(w, o);
}

} // namespace

const std::array<DynamicsParam, 8>& DynamicsParams()
{
    return Table;
}

int TableIndex(const DynamicsParam& p)
{
    // p must be an element of the table itself, for example one reached through DynamicsParams or
    // SectionParams. The index is a pointer difference from the table's start, so a copy of an
    // entry gives a meaningless number.
    return int(&p - Table.data());
}

std::span<const DynamicsParam> SectionParams(DynamicsSection section)
{
    const std::span<const DynamicsParam> all(Table);
    // The limiter gets entries 0 to 2 and the compressor the remaining five, 3 to 7.
    return section == DynamicsSection::Limiter ? all.first(LimiterParams) : all.subspan(LimiterParams);
}

QString DynamicsText(const DynamicsParam& p, int position)
{
    // The position is first turned into the stored index using the slider's top (maximum), and the
    // parameter's text function formats that index.
    return p.text(IndexOf(position, p.maximum));
}

int BlockStart(DynamicsSection section, int o)
{
    // o indexes the per-output start tables unchecked, so it must lie within their bounds.
    return (section == DynamicsSection::Limiter ? model::MemLim : model::MemCmp)[size_t(o)];
}

int BlockLength(DynamicsSection section)
{
    return section == DynamicsSection::Limiter ? LimiterBytes : CompressorBytes;
}

// Each of the eight setters is SetValue with its own table index. These are the functions the
// table's set fields point at.
SetStatus SetCompThreshold(editor::Editor& w, int o)
{
    return SetValue(w, CmpThr, o);
}
SetStatus SetCompRatio(editor::Editor& w, int o)
{
    return SetValue(w, CmpRatio, o);
}
SetStatus SetCompKnee(editor::Editor& w, int o)
{
    return SetValue(w, CmpKnee, o);
}
SetStatus SetCompRelease(editor::Editor& w, int o)
{
    return SetValue(w, CmpRel, o);
}
SetStatus SetCompAttack(editor::Editor& w, int o)
{
    return SetValue(w, CmpAtt, o);
}
SetStatus SetLimiterThreshold(editor::Editor& w, int o)
{
    return SetValue(w, LimThr, o);
}
SetStatus SetLimiterRelease(editor::Editor& w, int o)
{
    return SetValue(w, LimRel, o);
}
SetStatus SetLimiterAttack(editor::Editor& w, int o)
{
    return SetValue(w, LimAtt, o);
}

SetStatus ToggleCompBypass(editor::Editor& w, int o)
{
    const int slot = w.slot();
    // The request comes from the image and the slot's CmpByp flags. The button is redrawn only
    // when the exchange succeeds, so a failed send leaves the old colour showing.
    const SetStatus s =
        SendRequest(slot, params::ToggleCompBypass(model::DevMem[slot], model::CmpByp[slot], o));
    if (Succeeded(s))
        ShowCompBypass(w, o);
    return s;
}

void ShowCompBypass(editor::Editor& w, int o)
{
    // Any nonzero flag counts as bypassed.
    w.Command5[o]->ShowBypassed(model::CmpByp[w.slot()][o] != 0);
}

SetStatus ToggleLimiterBypass(editor::Editor& w, int o)
{
    const int slot = w.slot();
    const SetStatus s =
        SendRequest(slot, params::ToggleLimiterBypass(model::DevMem[slot], model::LimByp[slot], o));
    if (Succeeded(s))
        ShowLimiterBypass(w, o);
    return s;
}

void ShowLimiterBypass(editor::Editor& w, int o)
{
    w.Command7[o]->ShowBypassed(model::LimByp[w.slot()][o] != 0);
}

// Writes the section's controls and then the bypass button; nothing is sent.
void ShowCompressor(editor::Editor& w, int o)
{
    ShowSection(w, DynamicsSection::Compressor, o);
    ShowCompBypass(w, o);
}

void ShowLimiter(editor::Editor& w, int o)
{
    ShowSection(w, DynamicsSection::Limiter, o);
    ShowLimiterBypass(w, o);
}

SetStatus LinkCompressor(editor::Editor& w, int o)
{
    const int slot = w.slot();
    // The positions are gathered in the compressor's table order: threshold, ratio, knee, release,
    // attack. CompressorPositions must take them in that order.
    const CompressorPositions source{w.Slider400[o]->position(), w.Slider401[o]->position(),
                                     w.Slider402[o]->position(), w.Slider403[o]->position(),
                                     w.Slider404[o]->position()};
    // The callback redraws each target output t, so the link copy's controls follow the image it
    // changes.
    return params::LinkCompressor(slot, model::DevMem[slot], model::CmpByp[slot], model::OutLinked[slot], o,
                                  source, [&w](int t) { ShowCompressor(w, t); });
}

SetStatus LinkPeakLimiter(editor::Editor& w, int o)
{
    const int slot = w.slot();
    // The limiter's positions are taken in its table order: threshold, release, attack.
    const LimiterPositions source{w.Slider4[o]->position(), w.Slider5[o]->position(),
                                  w.Slider6[o]->position()};
    return params::LinkPeakLimiter(slot, model::DevMem[slot], model::LimByp[slot], model::OutLinked[slot], o,
                                   source, [&w](int t) { ShowLimiter(w, t); });
}

SetStatus LinkSection(editor::Editor& w, DynamicsSection section, int o)
{
    return section == DynamicsSection::Limiter ? LinkPeakLimiter(w, o) : LinkCompressor(w, o);
}

} // namespace params
