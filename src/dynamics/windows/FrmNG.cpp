// The noise-gate window.
#include "dynamics/windows/FrmNG.h"

#include "editor/face/MayClose.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/FramePlan.h"
#include "params/LinkGroups.h"
#include "params/Quantisers.h"
#include "params/SetStatus.h"
#include "seams/Seams.h"
#include "ui/controls/Naming.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace dynamics {

namespace {

// The gate's time tables by their length: 13 release texts, 29 attack texts.
const auto& ReleaseTexts = model::NgAttTable;
// The tables are picked by length to match the slider they serve, so ReleaseTexts goes with
// Slider7 and AttackTexts with Slider8, whatever their names say.
const auto& AttackTexts = model::NgRelTable;
// Threshold position p shows -p dBu and stores byte 80 - p: byte 80 is 0 dBu, byte 0 is -80 dBu.
constexpr int ThresholdTop = 80;
constexpr int SliderHeight = 170;
constexpr int BoxWidth = 70;
// The top position is the last table index; position = top - index, so index 0 sits at the
// slider's top.
constexpr int ReleaseTop = int(model::NgAttTableValue.size()) - 1;
constexpr int AttackTop = int(model::NgRelTableValue.size()) - 1;

// Tooltip text for the editor's enable label of an input, from its NgOn value.
QString EnableTip(int on)
{
    return on ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
}

} // namespace

// SelIn is clamped to 0..7 because it indexes the per-input arrays (MemNg, ChannelName, NgOn) with
// no further check.
FrmNG::FrmNG(int selIn, editor::Editor& editor, QWidget* parent)
    : QDialog(parent), SelIn(std::clamp(selIn, 0, 7)), slot_(editor.slot()), editor_(&editor)
{
    setObjectName(QStringLiteral("FrmNG"));
    const QString who = ui::ChannelWords(SelIn) + " noise gate ";
    auto* sliders = new QGroupBox(this);
    auto* grid = new QGridLayout(sliders);
    // Builds one grid column: the value box on row 0, the slider on row 1 and the caption on row
    // 2.
    auto column = [&](int c, ui::Slider*& slider, ui::NumBox*& box, int top, const char* sliderName,
                      const char* boxName, const QString& caption) {
        box = new ui::NumBox(ui::boxes::FbkDeviation, sliders);
        slider = new ui::Slider(Qt::Vertical, top, sliders);
        ui::NameControl(box, boxName, -1, who + caption);
        ui::NameControl(slider, sliderName, -1, who + caption + " slider");
        // Tall enough that each of the threshold's 81 steps is a pixel or two.
        slider->setMinimumHeight(SliderHeight);
        box->setFixedWidth(BoxWidth);
        grid->addWidget(box, 0, c, Qt::AlignHCenter);
        grid->addWidget(slider, 1, c, Qt::AlignHCenter);
        grid->addWidget(new QLabel(caption, sliders), 2, c, Qt::AlignHCenter);
    };
    column(0, Slider3, Text6, ThresholdTop, "Slider3", "Text6", QStringLiteral("Thr [dBu]"));
    column(1, Slider7, Text7, ReleaseTop, "Slider7", "Text7", QStringLiteral("Release"));
    column(2, Slider8, Text12, AttackTop, "Slider8", "Text12", QStringLiteral("Attack"));
    auto* enable = new QGroupBox(this);
    Check5 = new QCheckBox(QStringLiteral("Enable"), enable);
    ui::NameControl(Check5, "Check5", -1);
    (new QVBoxLayout(enable))->addWidget(Check5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sliders);
    layout->addWidget(enable);

    // Only clicked is connected, so the setChecked calls in Form_Load do not trigger a send.
    connect(Check5, &QCheckBox::clicked, this, [this] { Apply(); });
    // Slider moves do reach Apply from Form_Load too, but Apply returns at once while Updating is
    // set.
    for (ui::Slider* s : {Slider3, Slider7, Slider8})
        connect(s, &ui::Slider::changed, this, [this] { Apply(); });
    connect(Text6, &ui::NumBox::enterPressed, this, &FrmNG::Text6_KeyEnter);
    connect(Text7, &ui::NumBox::enterPressed, this, &FrmNG::Text7_KeyEnter);
    connect(Text12, &ui::NumBox::enterPressed, this, &FrmNG::Text12_KeyEnter);
    // Each box's restore text comes from its slider's current position, the same way ShowTexts
    // writes it.
    Text6->setRestore([this] { return model::NumberText(double(-Slider3->position())); });
    Text7->setRestore([this] { return ReleaseTexts[ReleaseTop - Slider7->position()]; });
    Text12->setRestore([this] { return AttackTexts[AttackTop - Slider8->position()]; });
    // Runs after every connection is made, so the Updating guard in Form_Load is what keeps
    // loading from sending.
    Form_Load();
}

editor::Editor* FrmNG::Editor() const
{
    return editor_.get();
}

void FrmNG::Form_Load()
{
    setWindowTitle(QStringLiteral("Noise Gate - ") + model::ChannelName[slot_][SelIn]);
    const auto& mem = model::DevMem[slot_].Mem;
    const int addr = model::MemNg[SelIn];
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(Check5);
        Check5->setChecked(model::DevRec[slot_].NgOn[SelIn] != 0);
        // Bytes from the image are bounded to the sliders; the image keeps them.
        Slider3->setPosition(ThresholdTop - std::min<int>(mem[addr], ThresholdTop));
        Slider7->setPosition(ReleaseTop - std::min<int>(mem[addr + 1], ReleaseTop));
        Slider8->setPosition(AttackTop - std::min<int>(mem[addr + 2], AttackTop));
    }
    // Runs outside the guard; setTextSilently writes the boxes without raising their own signals.
    ShowTexts();
}

void FrmNG::ShowTexts()
{
    Text6->setTextSilently(model::NumberText(double(-Slider3->position())));
    Text7->setTextSilently(ReleaseTexts[ReleaseTop - Slider7->position()]);
    Text12->setTextSilently(AttackTexts[AttackTop - Slider8->position()]);
    // Repaints now, so the new texts appear before the exchange that follows blocks the handler.
    for (ui::NumBox* box : {Text6, Text7, Text12})
        box->repaint();
}

// Stores enable and the three bytes for input `in`, mirrors the enable onto the open editor, and
// sends one request built from the image. Returns whether that exchange succeeded.
bool FrmNG::TxNoiseGate(int in)
{
    model::DevImage& image = model::DevMem[slot_];
    model::DevRecord& record = model::DevRec[slot_];
    record.NgOn[in] = Check5->isChecked() ? 1 : 0;
    // The mask byte is rebuilt from the record's whole NgOn array, so the other inputs' enables go
    // in as recorded.
    image.Mem[model::MemNgOn] = params::MaskOf(record.NgOn);
    if (editor::Editor* w = Editor()) {
        const model::FlagGuard updating(model::Updating, true);
        // Written under Updating with the editor's box blocked, so the mirror does not start the
        // editor's own handler.
        const QSignalBlocker block(w->Check5[in]);
        w->Check5[in]->setChecked(record.NgOn[in] != 0);
        w->Label100[20 + in]->setToolTip(EnableTip(record.NgOn[in]));
    }
    ShowTexts();
    const int addr = model::MemNg[in];
    // This is the inverse of Form_Load: position 25 (-25 dBu) stores byte 55.
    image.Mem[addr] = uint8_t(ThresholdTop - Slider3->position());
    image.Mem[addr + 1] = uint8_t(ReleaseTop - Slider7->position());
    image.Mem[addr + 2] = uint8_t(AttackTop - Slider8->position());
    // The request is built only after every byte is in the image, so it carries the new values.
    return params::Succeeded(params::SendRequest(slot_, devlink::NoiseGateRequest(image, in)));
}

// Copies input `in`'s enable and three bytes to each link target, sending one request per target.
// With no targets it sends nothing and returns true.
bool FrmNG::CopyNoiseGatePair(int in)
{
    model::DevImage& image = model::DevMem[slot_];
    model::DevRecord& record = model::DevRec[slot_];
    const std::vector<int> targets =
        params::InputTargets(model::InLinked[slot_], model::StereoLinkIn[slot_], record.MicLine, in);
    for (const int k : targets) {
        record.NgOn[k] = record.NgOn[in];
        image.Mem[model::MemNgOn] = params::MaskOf(record.NgOn);
        if (editor::Editor* w = Editor()) {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker block(w->Check5[k]);
            w->Check5[k]->setChecked(record.NgOn[k] != 0);
            w->Label100[20 + k]->setToolTip(EnableTip(record.NgOn[k]));
        }
        for (int j = 0; j < 3; ++j)
            image.Mem[model::MemNg[k] + j] = image.Mem[model::MemNg[in] + j];
        // The copy stops at the first failed exchange, for a pair as for a group.
        if (!params::Succeeded(params::SendRequest(slot_, devlink::NoiseGateRequest(image, k))))
            return false;
    }
    return true;
}

// CommIdle is false while the sends run and is restored when the guard ends. The copy runs only if
// the input's own send succeeded.
bool FrmNG::Apply()
{
    if (model::Updating)
        return true;
    const model::FlagGuard idle(model::CommIdle, false);
    return TxNoiseGate(SelIn) && CopyNoiseGatePair(SelIn);
}

bool FrmNG::MoveFromEnter(ui::Slider* slider, int position)
{
    // An unchanged position returns true without sending, so the Enter still sends its change
    // once.
    if (slider->position() == position)
        return true;
    slider->setPosition(position);
    return Apply();
}

void FrmNG::Text6_KeyEnter()
{
    const std::optional<double> typed = model::ParseNumber(Text6->text());
    if (!typed) {
        Text6->Fail();
        return;
    }
    // Values are clamped to -80..0 before snapping: typed -100 becomes -80 and typed 5 becomes 0.
    const double db = params::SnapGate1dB(std::clamp(*typed, -80.0, 0.0));
    Text6->setTextSilently(model::NumberText(db));
    // After a failed exchange the Enter sends nothing more: the device is
    // offline by then, and a second change would reach the image alone.
    if (MoveFromEnter(Slider3, int(-db)))
        Apply();
}

void FrmNG::Text7_KeyEnter()
{
    const std::optional<double> typed = model::ParseNumber(Text7->text());
    if (!typed) {
        Text7->Fail();
        return;
    }
    // The index is clamped to the table; index j shows text j and puts the slider at ReleaseTop -
    // j, so index 0 is the top.
    const int j = std::clamp<int>(params::IndexGateAttack(*typed), 0, ReleaseTop);
    Text7->setTextSilently(ReleaseTexts[j]);
    if (MoveFromEnter(Slider7, ReleaseTop - j))
        Apply();
}

void FrmNG::Text12_KeyEnter()
{
    const std::optional<double> typed = model::ParseNumber(Text12->text());
    if (!typed) {
        Text12->Fail();
        return;
    }
    // Same mapping as the release box, over the other table: index 0 puts the slider at AttackTop.
    const int j = std::clamp<int>(params::IndexGateRelease(*typed), 0, AttackTop);
    Text12->setTextSilently(AttackTexts[j]);
    if (MoveFromEnter(Slider8, AttackTop - j))
        Apply();
}

bool FrmNG::Form_QueryUnload()
{
    return editor::MayCloseWindow();
}

// An ignored close event leaves the window open, for as long as the editor's rule refuses.
void FrmNG::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

} // namespace dynamics
