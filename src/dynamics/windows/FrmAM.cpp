// The automixer window.
#include "dynamics/windows/FrmAM.h"

#include "editor/face/MayClose.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/SetStatus.h"
#include "params/gui/AutoMixerDuckerGui.h"
#include "seams/Seams.h"
#include "ui/controls/Naming.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace dynamics {

namespace {

const QString AreYouSure = QStringLiteral("                Are you sure?");

} // namespace

// The parent defaults to the editor's widget, and the slot is read from the editor once, so the
// window stays on that device.
FrmAM::FrmAM(editor::Editor& editor, QWidget* parent)
    : QDialog(parent ? parent : editor.widget()), slot_(editor.slot()), editor_(&editor)
{
    setObjectName(QStringLiteral("FrmAM"));
    setWindowTitle(QStringLiteral("Automixer"));
    setFixedSize(420, 400);

    auto* active = new QGroupBox(QStringLiteral("AutoMixer"), this);
    active->setGeometry(10, 10, 190, 60);
    Check7 = new QCheckBox(QStringLiteral("Active"), active);
    Check7->setGeometry(12, 26, 160, 24);
    ui::NameControl(Check7, "Check7", -1);

    auto* mode = new QGroupBox(QStringLiteral("Mode"), this);
    mode->setGeometry(210, 10, 200, 60);
    const char* const captions[2] = {"N.O.M", "Gain Sharing"};
    for (int m = 0; m < 2; ++m) {
        Option1[m] = new QRadioButton(QString::fromLatin1(captions[m]), mode);
        Option1[m]->setGeometry(12 + 80 * m, 26, m == 0 ? 76 : 110, 24);
        ui::NameControl(Option1[m], "Option1", m);
    }
    // Must run before the connects below, because Slider2, Combo1, Command1 and Command2 are only
    // created there.
    BuildModeFrames();

    connect(Check7, &QCheckBox::clicked, this, &FrmAM::Check7_Click);
    for (int m = 0; m < 2; ++m)
        connect(Option1[m], &QRadioButton::clicked, this, [this, m] { Option1_Click(m); });
    connect(Slider2, &ui::Slider::changed, this, &FrmAM::Slider2_Change);
    for (int k = 0; k < 8; ++k)
        connect(Combo1[k], &QComboBox::activated, this, [this, k] { Combo1_Click(k); });
    connect(Command1, &QPushButton::clicked, this, &FrmAM::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAM::Command2_Click);
    // Runs after the connects and sets every control from the device image or the open editor.
    Form_Load();
}

// The two mode frames lie in one place; the one of the current mode is in front.
void FrmAM::BuildModeFrames()
{
    // One rectangle serves both frames; ShowModeFrames decides which one is raised and enabled.
    const QRect place(10, 80, 400, 310);
    Frame6 = new QGroupBox(QStringLiteral("N.O.M Attenuation [dBu]"), this);
    Frame6->setGeometry(place);
    Frame6->setAutoFillBackground(true); // the frame in front covers the other
    ui::NameControl(Frame6, "Frame6", -1);
    QStringList entries;
    // Entries run from 0 through NomEntryMax inclusive, so each box holds NomEntryMax + 1 items
    // and an entry number equals its combo index.
    for (int j = 0; j <= params::NomEntryMax; ++j)
        entries << params::NomEntryText(j);
    for (int k = 0; k < 8; ++k) {
        auto* label = new QLabel(QStringLiteral("N.O.M = %1").arg(k + 1), Frame6);
        label->setGeometry(20, 28 + 30 * k, 90, 24);
        Combo1[k] = new QComboBox(Frame6);
        Combo1[k]->setGeometry(120, 28 + 30 * k, 100, 24);
        Combo1[k]->addItems(entries);
        ui::NameControl(Combo1[k], "Combo1", k, QStringLiteral("Attenuation for N.O.M %1").arg(k + 1));
    }
    Command1 = new QPushButton(QStringLiteral("Set default"), Frame6);
    Command1->setGeometry(260, 60, 120, 32);
    ui::NameControl(Command1, "Command1", -1);
    Command2 = new QPushButton(QStringLiteral("Store"), Frame6);
    Command2->setGeometry(260, 120, 120, 32);
    ui::NameControl(Command2, "Command2", -1);

    Frame3 = new QGroupBox(QStringLiteral("Gain Sharing Level [dBu]"), this);
    Frame3->setGeometry(place);
    Frame3->setAutoFillBackground(true);
    ui::NameControl(Frame3, "Frame3", -1);
    Text2 = new QLineEdit(Frame3);
    Text2->setGeometry(160, 28, 70, 24);
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignCenter);
    ui::NameControl(Text2, "Text2", 2, QStringLiteral("Gain sharing level"));
    Slider2 = new ui::Slider(Qt::Vertical, params::GainShareMax, Frame3);
    Slider2->setGeometry(180, 60, 30, 236);
    ui::NameControl(Slider2, "Slider2", 2, QStringLiteral("Gain sharing level slider"));
}

editor::Editor* FrmAM::Editor() const
{
    // Null once the editor is gone; every caller here tests it before use.
    return editor_.get();
}

void FrmAM::SelectEntries()
{
    // Updating makes Combo1_Click return early, and the blocker stops each box's signals while its
    // index is set from NomWork.
    const model::FlagGuard updating(model::Updating, true);
    for (int k = 0; k < 8; ++k) {
        const QSignalBlocker block(Combo1[k]);
        Combo1[k]->setCurrentIndex(NomWork[size_t(k)]);
    }
}

void FrmAM::Form_Load()
{
    const auto& mem = model::DevMem[slot_].Mem;
    // A stored entry beyond the list shows as its last entry.
    for (int k = 0; k < 8; ++k)
        NomWork[size_t(k)] = uint8_t(params::NomEntryOf(model::NomAtt[slot_][size_t(k)]));
    SelectEntries();
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(Check7);
        const editor::Editor* w = Editor();
        // While the editor is open, its box is the source; otherwise the on/off byte of the device
        // image is.
        Check7->setChecked(w ? w->Check7->isChecked() : mem[model::MemAmActive] != 0);
        const int option = params::AutoMixerModeOption(mem[model::MemAmMode]);
        const QSignalBlocker blockMode(Option1[option]);
        Option1[option]->setChecked(true);
    }
    // The level goes out once more when its slider has to move to show it;
    // a byte beyond the slider shows at the top and stays as it is.
    Slider2->setPosition(0);
    const int position = params::GainSharingPosition(mem[model::MemGainShare + 2]);
    if (position != Slider2->position()) {
        Slider2->setPosition(position);
        Slider2_Change();
    }
    ShowLevelText();
    ShowModeFrames();
    // The work table was just loaded from the stored one, so there is nothing to store.
    Command2->setEnabled(false);
}

void FrmAM::ShowLevelText()
{
    Text2->setText(params::GainSharingLevelText(Slider2->position()));
    // Repaints at once, before the exchange that follows in Slider2_Change.
    Text2->repaint();
}

void FrmAM::ShowModeFrames()
{
    // Option 0 is N.O.M; after a click the mode is read back from the image, not from the clicked
    // button.
    NomMode = params::AutoMixerModeOption(model::DevMem[slot_].Mem[model::MemAmMode]) == 0;
    QGroupBox* front = NomMode ? Frame6 : Frame3;
    QGroupBox* back = NomMode ? Frame3 : Frame6;
    front->setEnabled(true);
    back->setEnabled(false);
    // raise puts this frame over the other; with autofill on, the back one is hidden.
    front->raise();
}

void FrmAM::Check7_Click()
{
    if (model::Updating)
        return;
    // CommIdle is held down while the handler runs, including the send below.
    const model::FlagGuard idle(model::CommIdle, false);
    if (editor::Editor* w = Editor()) {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w->Check7);
        // The mirroring is done under Updating and a blocker, so no signal of the editor's box
        // fires.
        w->Check7->setChecked(Check7->isChecked());
    }
    params::SendRequest(slot_, params::SetAutoMixerActive(model::DevMem[slot_], Check7->isChecked()));
}

void FrmAM::Option1_Click(int index)
{
    if (model::Updating)
        return;
    {
        const model::FlagGuard idle(model::CommIdle, false);
        // Scoped so that CommIdle is back before the frames are switched and the Store colour is
        // worked out.
        params::SetAutoMixerOption(slot_, model::DevMem[slot_], index);
    }
    ShowModeFrames();
    if (NomMode)
        SetColorButtonStore();
}

void FrmAM::Slider2_Change()
{
    // There is no Updating check here, because Form_Load calls this on purpose to send a level it
    // had to move the slider to.
    const model::FlagGuard idle(model::CommIdle, false);
    ShowLevelText();
    params::SendRequest(slot_, params::SetGainSharingLevel(model::DevMem[slot_], Slider2->position()));
    ui::Pause(20);
}

void FrmAM::Combo1_Click(int k)
{
    if (model::Updating)
        return;
    // NomChoice settles the entry from the whole work table; the box is then reset from NomWork
    // together with the other seven, so each box shows what was kept.
    const int entry = params::NomChoice(NomWork, k, Combo1[k]->currentIndex());
    NomWork[size_t(k)] = uint8_t(entry);
    SelectEntries();
    SetColorButtonStore();
}

void FrmAM::SetColorButtonStore()
{
    // Store exists only on the N.O.M frame, so gain-sharing mode leaves the button as it is.
    if (!NomMode)
        return;
    const bool pending = params::NomStorePending(NomWork, model::NomAtt[slot_]);
    Command2->setEnabled(pending);
    params::ShowRed(Command2, pending);
}

void FrmAM::Command1_Click()
{
    if (ui::ShowMessage(AreYouSure, QStringLiteral("Set default Value"), ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    // Only the work table changes here; nothing is sent until Store.
    NomWork = model::NomAttStart;
    SelectEntries();
    SetColorButtonStore();
}

void FrmAM::Command2_Click()
{
    if (ui::ShowMessage(AreYouSure, QStringLiteral("Store N.O.M Attenuation"), ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    // Built from the boxes, which SelectEntries keeps equal to NomWork.
    params::NomTable shown{};
    for (int k = 0; k < 8; ++k)
        shown[size_t(k)] = uint8_t(Combo1[k]->currentIndex());
    const devlink::Request request = params::StoreNomTable(model::NomAtt[slot_], shown);
    // After a failure "Store" stays red and can be pressed again.
    if (params::Succeeded(params::SendRequest(slot_, request))) {
        // NomWork is taken from the stored table, and the Store button is recoloured from the
        // comparison.
        NomWork = model::NomAtt[slot_];
        SetColorButtonStore();
    }
}

bool FrmAM::Form_QueryUnload()
{
    return editor::MayCloseWindow();
}

void FrmAM::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps the window open when MayCloseWindow says no.
    event->setAccepted(Form_QueryUnload());
}

} // namespace dynamics
