// The ducker window.
#include "dynamics/windows/FrmDucker.h"

#include "editor/face/MayClose.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/SetStatus.h"
#include "params/SliderIndex.h"
#include "params/gui/AutoMixerDuckerGui.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/Naming.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace dynamics {

namespace {

// One slider column: its control index, slider maximum, image byte offset, caption and accessible
// words.
struct Column {
    int index;
    int maximum;
    int byte; // image byte
    const char* caption;
    const char* words;
};
// Five columns over indexes 0 to 5; index 4 has no entry, so Slider1[4] and Text1[4] stay null.
const Column Columns[] = {
    {0, params::DuckHoldMax, model::MemDuckHold, "    Hold    Time [ms]", "Ducker hold time"},
    {1, params::DuckTimeMax, model::MemDuckTime, "Release Time [ms]", "Ducker release time"},
    {2, params::DuckTimeMax, model::MemDuckTime + 1, " Attack Time [ms]", "Ducker attack time"},
    {3, params::DuckThresholdMax, model::MemDuckThr, "Gating Thr [dB]", "Ducker gating threshold"},
    {5, params::DuckAttenuationMax, model::MemDuckAtten, "Attenuation Level [dB]",
     "Ducker attenuation level"},
};

// While a handler runs: the exchange flag down (the window refuses to close)
// and the hourglass on this window and on the main window.
struct HandlerRunning {
    // The main pointer goes on the top-level window of this dialog's parent, or nowhere when there
    // is no parent.
    explicit HandlerRunning(QWidget* window)
        : pointer(window), mainPointer(window->parentWidget() ? window->parentWidget()->window() : nullptr)
    {
    }
    // Members are built in declaration order, so the flag drops before both pointers are set and
    // comes back only after they are gone.
    const model::FlagGuard idle{model::CommIdle, false};
    const ui::BusyPointer pointer;
    const ui::BusyPointer mainPointer;
};

} // namespace

FrmDucker::FrmDucker(editor::Editor& editor, QWidget* parent)
    : QDialog(parent ? parent : editor.widget()), slot_(editor.slot()), editor_(&editor)
{
    setObjectName(QStringLiteral("FrmDucker"));
    setWindowTitle(QStringLiteral("Ducker edit parameters"));
    setFixedSize(560, 440);

    auto* priority = new QGroupBox(QStringLiteral("Priority Input Channel"), this);
    priority->setGeometry(10, 10, 540, 90);
    for (int i = 0; i < 8; ++i) {
        auto* number = new QLabel(QString::number(i + 1), priority);
        number->setGeometry(24 + 40 * i, 22, 20, 18);
        number->setAlignment(Qt::AlignCenter);
        Check8[i] = new QCheckBox(priority);
        Check8[i]->setGeometry(26 + 40 * i, 44, 20, 24);
        ui::NameControl(Check8[i], "Check8", i, ui::ChannelWords(i) + " ducker priority");
        connect(Check8[i], &QCheckBox::clicked, this, [this, i] { Check8_Click(i); });
    }
    Command1 = new QPushButton(QStringLiteral("Confirm"), priority);
    Command1->setGeometry(400, 36, 110, 34);
    ui::NameControl(Command1, "Command1", -1);
    connect(Command1, &QPushButton::clicked, this, &FrmDucker::Command1_Click);
    // The sliders must exist before Form_Load reads and moves them.
    BuildSliders();
    Form_Load();
}

void FrmDucker::BuildSliders()
{
    auto* parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    parameters->setGeometry(10, 110, 540, 320);
    // Columns start at x = 14 and step by 104, so the five sit at 14, 118, 222, 326 and 430 within
    // the group.
    int x = 14;
    for (const Column& c : Columns) {
        QLineEdit* text = new QLineEdit(parameters);
        text->setGeometry(x + 20, 26, 64, 24);
        text->setReadOnly(true);
        text->setAlignment(Qt::AlignCenter);
        ui::NameControl(text, "Text1", c.index, QString::fromLatin1(c.words));
        auto* slider = new ui::Slider(Qt::Vertical, c.maximum, parameters);
        slider->setGeometry(x + 37, 58, 30, 210);
        ui::NameControl(slider, "Slider1", c.index, QString::fromLatin1(c.words) + " slider");
        auto* caption = new QLabel(QString::fromLatin1(c.caption), parameters);
        caption->setGeometry(x, 274, 104, 36);
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Stored by control index, not by column order, which leaves index 4 empty.
        Text1[size_t(c.index)] = text;
        Slider1[size_t(c.index)] = slider;
        connect(slider, &ui::Slider::changed, this, [this, i = c.index] { Slider1_Change(i); });
        x += 104;
    }
}

editor::Editor* FrmDucker::Editor() const
{
    return editor_.get();
}

params::PriorityBoxes FrmDucker::Boxes() const
{
    params::PriorityBoxes boxes{};
    for (int i = 0; i < 8; ++i)
        boxes[size_t(i)] = Check8[i]->isChecked();
    return boxes;
}

void FrmDucker::Form_Load()
{
    const auto& mem = model::DevMem[slot_].Mem;
    const editor::Editor* w = Editor();
    for (int i = 0; i < 8; ++i) {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(Check8[i]);
        // Bit i of the priority byte belongs to box i, labelled i + 1; while the editor is open,
        // its box wins over the image.
        Check8[i]->setChecked(w ? w->Check8[i]->isChecked() : ((mem[model::MemDuckPrio] >> i) & 1) != 0);
    }
    // Only this window's Confirm is coloured on opening; the editor's button is left as it is.
    params::ShowRed(Command1, params::ConfirmRed(slot_, Boxes()));
    // A slider that has to move to show its byte sends it once more, as a
    // move of the user would; a byte beyond its slider shows at the slider's
    // end and stays as it is.
    for (const Column& c : Columns) {
        ui::Slider* slider = Slider1[size_t(c.index)];
        // Zeroing first means a byte at position 0 sends nothing, while any other byte moves the
        // slider and sends once through Slider1_Change.
        slider->setPosition(0);
        const int position = params::PositionOf(mem[size_t(c.byte)], c.maximum);
        if (position != slider->position()) {
            slider->setPosition(position);
            Slider1_Change(c.index);
        }
        ShowText(c.index);
    }
}

void FrmDucker::ShowText(int i)
{
    const int v = Slider1[size_t(i)]->position();
    // Hold has its own text, release and attack share one, and threshold and attenuation both go
    // through DuckLevelText with their slider's maximum.
    QString text;
    if (i == 0)
        text = params::DuckHoldText(v);
    else if (i == 1 || i == 2)
        text = params::DuckTimeText(v);
    else
        text = params::DuckLevelText(v, Slider1[size_t(i)]->maximum());
    Text1[size_t(i)]->setText(text);
    // Repaints at once, since Slider1_Change goes on to an exchange right after.
    Text1[size_t(i)]->repaint();
}

void FrmDucker::ColourConfirm()
{
    // Worked out once and applied to both buttons, so the two windows agree.
    const bool red = params::ConfirmRed(slot_, Boxes());
    params::ShowRed(Command1, red);
    if (editor::Editor* w = Editor())
        params::ShowRed(w->Command16, red);
}

void FrmDucker::Check8_Click(int i)
{
    if (model::Updating)
        return;
    // Held for the rest of the handler, including the message box.
    const HandlerRunning running(this);
    // A refused tick shows a message and is undone under Updating; it never reaches the editor and
    // does not recolour Confirm.
    if (params::PriorityTickRefused(Boxes(), i)) {
        ui::ShowMessage(params::MaxPriorityText, params::MaxPriorityTitle, ui::MsgIcon::Information);
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(Check8[i]);
        Check8[i]->setChecked(false);
        return;
    }
    if (editor::Editor* w = Editor()) {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w->Check8[i]);
        w->Check8[i]->setChecked(Check8[i]->isChecked());
    }
    ColourConfirm();
}

void FrmDucker::Command1_Click()
{
    if (model::Updating)
        return;
    const HandlerRunning running(this);
    // The priority goes out only here; ticking a box alone just mirrors and recolours.
    params::ConfirmPriority(slot_, Boxes());
    ColourConfirm();
}

void FrmDucker::Slider1_Change(int i)
{
    // There is no Updating check, because Form_Load calls this to send a byte it had to move a
    // slider to.
    const model::FlagGuard idle(model::CommIdle, false);
    ShowText(i);
    model::DevImage& image = model::DevMem[slot_];
    const int v = Slider1[size_t(i)]->position();
    devlink::Request request;
    switch (i) {
    case 0:
        request = params::SetDuckerHold(image, v);
        break;
    case 1:
    case 2:
        // i - 1 makes release 0 and attack 1.
        request = params::SetDuckerTime(image, i - 1, v);
        break;
    case 3:
        request = params::SetDuckerThreshold(image, v);
        break;
    case 5:
        request = params::SetDuckerAttenuation(image, v);
        break;
    default:
        // Index 4, or any other unlisted index, sends nothing.
        return;
    }
    params::SendRequest(slot_, request);
}

bool FrmDucker::Form_QueryUnload()
{
    return editor::MayCloseWindow();
}

void FrmDucker::closeEvent(QCloseEvent* event)
{
    // Refusing the event leaves the window open.
    event->setAccepted(Form_QueryUnload());
}

} // namespace dynamics
