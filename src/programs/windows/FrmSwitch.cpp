// The switch window and the switch-name dialog.
#include "programs/windows/FrmSwitch.h"

#include "editor/face/MayClose.h"
#include "model/DevRecord.h"
#include "params/ChannelNames.h"
#include "programs/SwitchNames.h"
#include "programs/SwitchPresets.h"
#include "programs/windows/ModalOnEditor.h"
#include "programs/windows/NameKeys.h"
#include "ui/BusyPointer.h"
#include "ui/controls/Naming.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace programs {

namespace {

// Longest switch name a name box accepts, applied with setMaxLength in FrmEditNameSwitch.
constexpr int NameLength = 16;

// Writes by code, with the handlers kept out.
template <class Control, class Write> void Silently(Control* control, Write write)
{
    // Two layers keep a write by code from acting as a click: the blocker mutes the control's own
    // signals, and Updating makes every click handler below return at once should one still run
    // during the write.
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker block(control);
    write(control);
}

} // namespace

void ShowSwitchWindow(editor::Editor& w)
{
    // ShowOverEditor sets model::CurDev to the editor's slot before it builds this window, which
    // is what the constructor's slot_ then picks up.
    ShowOverEditor<FrmSwitch>(w, w.widget());
}

// slot_ is fixed at construction from model::CurDev, so every send and redraw of this window stays
// on the device that was current when it opened.
FrmSwitch::FrmSwitch(QWidget* parent) : QDialog(parent), slot_(model::CurDev)
{
    setWindowTitle(QStringLiteral("Switch"));
    setObjectName(QStringLiteral("FrmSwitch"));

    auto* switches = new QGroupBox(QStringLiteral("Switch"), this);
    auto* switchRow = new QHBoxLayout(switches);
    for (int i = 0; i < 4; ++i) {
        Check5[i] = new QCheckBox(QStringLiteral("S%1").arg(i + 1), switches);
        ui::NameControl(Check5[i], "Check5", i, QStringLiteral("Switch S%1").arg(i + 1));
        connect(Check5[i], &QCheckBox::clicked, this, [this, i] { Check5_Click(i); });
        switchRow->addWidget(Check5[i]);
    }

    auto* presets = new QGroupBox(QStringLiteral("Switch Preset"), this);
    auto* presetGrid = new QGridLayout(presets);
    // Ten presets in two rows of five: preset 7 (p = 6) goes to row 6 / 5 = 1 and column 6 % 5 =
    // 1.
    for (int p = 0; p < 10; ++p) {
        Option1[p] = new QRadioButton(QString::number(p + 1), presets);
        ui::NameControl(Option1[p], "Option1", p);
        connect(Option1[p], &QRadioButton::clicked, this, [this, p] { Option1_Click(p); });
        presetGrid->addWidget(Option1[p], p / 5, p % 5);
    }

    auto* link = new QGroupBox(QStringLiteral("Link Switch"), this);
    Check1 = new QCheckBox(QStringLiteral("Link Switch preset to Audio preset "), link);
    ui::NameControl(Check1, "Check1", -1);
    connect(Check1, &QCheckBox::clicked, this, &FrmSwitch::Check1_Click);
    (new QVBoxLayout(link))->addWidget(Check1);

    Frame2 = new QGroupBox(QStringLiteral("Switch Preset "), this);
    ui::NameControl(Frame2, "Frame2", -1);
    auto* store = new QHBoxLayout(Frame2);
    const char* storeCaptions[3] = {"Store to device", "Save to PC", "Load from PC"};
    for (int k = 0; k < 3; ++k) {
        // Index k reaches Command3_Click, whose cases 0, 1 and 2 must keep the order of
        // storeCaptions.
        Command3[k] = NamedButton(Frame2, QString::fromLatin1(storeCaptions[k]), "Command3", k);
        connect(Command3[k], &QPushButton::clicked, this, [this, k] { Command3_Click(k); });
        store->addWidget(Command3[k]);
    }

    Command1 = NamedButton(this, QStringLiteral("Edit Switch Name"), "Command1", -1);
    Command2 = NamedButton(this, QStringLiteral("Close"), "Command2", -1);
    connect(Command1, &QPushButton::clicked, this, &FrmSwitch::Command1_Click);
    // Close goes through close(), so closeEvent's MayCloseWindow check applies to this button as
    // well as to the title bar.
    connect(Command2, &QPushButton::clicked, this, &FrmSwitch::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* frame : std::initializer_list<QWidget*>{switches, presets, link, Frame2})
        layout->addWidget(frame);
    layout->addLayout(buttons);
    // Runs last because it writes into every control built above.
    Form_Load();
}

void FrmSwitch::Form_Load()
{
    // Comes before the Show calls, which read the switch fields of the record for slot_.
    LoadSwitchBits(slot_);
    ShowPreset();
    Silently(Check1, [this](QCheckBox* box) { box->setChecked(model::DevRec[slot_].SwitchLink != 0); });
    // The names are read before ShowSwitchNames, which takes the captions from NameSwitchRec.
    ReadSwitchNames();
    ShowSwitchNames();
    ShowSwitches();
}

void FrmSwitch::ShowPreset()
{
    // p is the zero-based preset index, or empty when no preset is selected.
    const std::optional<int> p = SelectedSwitchPreset(slot_);
    for (int k = 0; k < 10; ++k)
        Silently(Option1[k], [&](QRadioButton* option) {
            // An exclusive button cannot be turned off by code: with no preset
            // selected, every button is off.
            option->setAutoExclusive(false);
            // Comparing an empty optional with k is false, so with no preset every button ends up
            // off.
            option->setChecked(p == k);
            option->setAutoExclusive(true);
        });
    // One-based in the title: p = 2 gives "Switch Preset 3"; with no preset the title is the bare
    // prefix.
    Frame2->setTitle(QStringLiteral("Switch Preset ") + (p ? QString::number(*p + 1) : QString()));
}

void FrmSwitch::ShowSwitches()
{
    const bool selected = SelectedSwitchPreset(slot_).has_value();
    const auto& bits = model::DevRec[slot_].SwitchBit;
    for (int i = 0; i < 4; ++i)
        Silently(Check5[i], [&](QCheckBox* box) {
            box->setEnabled(selected);
            // With no preset the boxes are both disabled and cleared, whatever the bits hold;
            // otherwise a box is on when its bit is nonzero.
            box->setChecked(selected && bits[i] != 0);
        });
}

void FrmSwitch::ShowSwitchNames()
{
    // A name is shown as typed: an "&" in it marks no shortcut key.
    for (int i = 0; i < 4; ++i)
        ui::SetShownText(Check5[i], QString(NameSwitchRec[i]).replace(u'&', QStringLiteral("&&")));
}

void FrmSwitch::Option1_Click(int p)
{
    if (model::Updating)
        return;
    {
        // CommIdle is false only for the send; the guard restores it at the closing brace, before
        // the window redraws.
        const model::FlagGuard idle(model::CommIdle, false);
        SelectSwitchPreset(slot_, p);
    }
    // After a failure the window shows the preset the processor still has.
    ShowPreset();
    ShowSwitches();
}

void FrmSwitch::Check5_Click(int i)
{
    if (model::Updating)
        return;
    {
        const model::FlagGuard idle(model::CommIdle, false);
        // isChecked already holds the state the click just produced.
        SetSwitch(slot_, i, Check5[i]->isChecked());
    }
    // Redrawing from the bits puts the box back when the change did not reach the record.
    ShowSwitches();
}

void FrmSwitch::Check1_Click()
{
    if (model::Updating)
        return;
    {
        const model::FlagGuard idle(model::CommIdle, false);
        SetSwitchLink(slot_, Check1->isChecked());
    }
    // The box is reset from SwitchLink, so it shows the link state the record now holds.
    Silently(Check1, [this](QCheckBox* box) { box->setChecked(model::DevRec[slot_].SwitchLink != 0); });
}

void FrmSwitch::Command3_Click(int index)
{
    // The guard covers all three operations, the file ones included.
    const model::FlagGuard idle(model::CommIdle, false);
    switch (index) {
    case 0:
        StoreSwitchPreset(slot_);
        break;
    case 1:
        SaveSwitchPresetToPC(slot_);
        break;
    case 2:
        LoadSwitchPresetFromPC(slot_);
        // Only the load redraws the switch boxes; store and save leave the window as it is.
        ShowSwitches();
        break;
    }
}

void FrmSwitch::Command1_Click()
{
    // The captions change only when the dialog was accepted, which happens only after the names
    // were saved.
    FrmEditNameSwitch dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        ShowSwitchNames();
}

void FrmSwitch::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open.
    if (editor::MayCloseWindow())
        event->accept();
    else
        event->ignore();
}

FrmEditNameSwitch::FrmEditNameSwitch(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit Switch Name "));
    setObjectName(QStringLiteral("FrmEditNameSwitch"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setMaxLength(NameLength);
        ui::NameControl(Text1[i], "Text1", i, QStringLiteral("Name of switch %1").arg(i + 1));
        // Filters typed keys; the textEdited handler below deals with text that arrives without a
        // key.
        GuardNameBox(Text1[i]);
        // A pasted character without a single byte becomes "?", as it will be stored.
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            const QString stored = params::SingleByteName(text);
            // setText runs only when conversion changed something, since it moves the cursor to
            // the end; it does not emit textEdited, so the handler does not run again.
            if (stored != text)
                Text1[i]->setText(stored);
        });
        grid->addWidget(new QLabel(QStringLiteral("Name Switch %1").arg(i + 1), this), i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The buttons report 0 for Confirm and 1 for Cancel to Command1_Click.
    Command1 = FootButtons(this, layout, QStringLiteral("Confirm"), QStringLiteral("Cancel"),
                           [this](int k) { Command1_Click(k); });
    Form_Load();
}

void FrmEditNameSwitch::Form_Load()
{
    for (int i = 0; i < 4; ++i)
        Text1[i]->setText(NameSwitchRec[i]);
}

void FrmEditNameSwitch::Command1_Click(int index)
{
    // Every index but 0 cancels, without saving.
    if (index != 0) {
        reject();
        return;
    }
    SwitchNames names = NameSwitchRec; // the fifth name goes back as it was read
    for (int i = 0; i < 4; ++i)
        names[i] = Text1[i]->text();
    {
        // Scoped so the busy pointer is gone before either the return or accept.
        const ui::BusyPointer busy(this);
        // A failed write has been reported; the dialog stays with the names typed.
        if (!SaveSwitchNames(names))
            return;
    }
    // Accepted only after a successful save, which is what lets FrmSwitch::Command1_Click refresh
    // its captions.
    accept();
}

} // namespace programs
