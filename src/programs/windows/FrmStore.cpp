// The store dialogs.
#include "programs/windows/FrmStore.h"

#include "editor/face/Editor.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "programs/windows/NameKeys.h"
#include "programs/windows/SlotList.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/Naming.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace programs {

namespace {

// The part of a list entry behind "0n: ", trimmed on both sides.
QString EntryName(const QString& entry)
{
    // Entries start with a four-character number prefix: "03: Live   " gives "Live".
    return entry.mid(4).trimmed();
}

} // namespace

FrmStore::FrmStore(SlotKind kind, editor::Editor& editor)
    : QDialog(editor.widget()), kind_(kind), editor_(editor)
{
    const bool extra = kind == SlotKind::Extra;
    setWindowTitle(extra ? QStringLiteral("Store Program Extra") : QStringLiteral("Store program"));
    setObjectName(extra ? QStringLiteral("FrmStoreExtra") : QStringLiteral("FrmStore"));

    Label3 = new QLabel(MemoryCaption(kind), this);
    ui::NameControl(Label3, "Label3", -1);
    List1 = new QListWidget(this);
    ui::NameControl(List1, "List1", -1, "Stored programs");
    List1->setToolTip(QStringLiteral(
        "Simple click to copy name and position to \"Edit Name\" box and \"Select Position\" "));
    List1->setMinimumWidth(220);
    Label2[0] = new QLabel(QStringLiteral("Select position"), this);
    Label2[1] = new QLabel(QStringLiteral("Edit Name      [max size 16 characters]"), this);
    ui::NameControl(Label2[0], "Label2", 0);
    ui::NameControl(Label2[1], "Label2", 1);
    Combo1 = new QComboBox(this);
    ui::NameControl(Combo1, "Combo1", -1, "Position");
    // Positions are listed from 1 up to the kind's slot count, so combo index s is slot s.
    for (int s = 0; s < SlotCountOf(kind); ++s)
        Combo1->addItem(QString::number(s + 1));
    Text1 = new QLineEdit(this);
    ui::NameControl(Text1, "Text1", -1, "Program name");
    GuardNameBox(Text1);
    Label1 = new QLabel(this);
    ui::NameControl(Label1, "Label1", -1, "Name length");
    Label1->setMinimumWidth(24);
    Command1[0] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[1] = new QPushButton(QStringLiteral("Store"), this);
    ui::NameControl(Command1[0], "Command1", 0);
    ui::NameControl(Command1[1], "Command1", 1);
    ProgressBar1 = new QProgressBar(this);
    ui::NameControl(ProgressBar1, "ProgressBar1", -1, "Store progress");
    ProgressBar1->setTextVisible(false);

    // activated fires only on the user's pick, not on setCurrentIndex, so the dialog's own syncing
    // does not call Combo1_Click.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // textChanged fires for setText too, so the length label follows every name the dialog loads.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    auto* side = new QGridLayout;
    side->addWidget(Label2[0], 0, 0, 1, 2);
    side->addWidget(Combo1, 1, 0);
    side->addWidget(Label2[1], 2, 0, 1, 2);
    side->addWidget(Text1, 3, 0);
    side->addWidget(Label1, 3, 1);
    side->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    side->addLayout(buttons, 5, 0, 1, 2);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Label3);
    left->addWidget(List1);
    body->addLayout(left);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(ProgressBar1);
    Form_Load();
}

void FrmStore::Form_Load()
{
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    Label1->clear();
    {
        // Updating is held for this block while the list and combo are filled and set, so
        // List1_Click and Combo1_Click return early meanwhile.
        const model::FlagGuard updating(model::Updating, true);
        FillSlotList(List1, kind_);
        List1->setCurrentRow(0);
        Combo1->setCurrentIndex(0);
    }
    // The name box takes the first entry's name; this relies on the filled list having a row 0.
    Text1->setText(EntryName(List1->item(0)->text()));
}

// A click copies the entry's name into the box and moves the position combo to the same row; the
// flag and the signal blocker keep the combo from syncing back.
void FrmStore::List1_Click()
{
    if (model::Updating || !List1->currentItem())
        return;
    Text1->setText(EntryName(List1->currentItem()->text()));
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(List1->currentRow());
}

// The reverse sync: a chosen position selects the same list row, with the list's signals blocked
// meanwhile.
void FrmStore::Combo1_Click()
{
    if (model::Updating)
        return;
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker block(List1);
    List1->setCurrentRow(Combo1->currentIndex());
}

// Trailing spaces do not count; the label shows the length only once the trimmed name is longer
// than ProgramNameSize, and is blank otherwise.
void FrmStore::Text1_Change()
{
    QString text = Text1->text();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    Label1->setText(text.size() > model::ProgramNameSize ? QString::number(text.size()) : QString());
}

void FrmStore::Command1_Click(int index)
{
    // Index 0 is Cancel and 1 is Store.
    if (index == 0) {
        reject();
        return;
    }
    QString name = Text1->text();
    const bool fits = CheckProgramName(name);
    // The box is set from name after CheckProgramName, refused or not, so it shows whatever that
    // call left in it.
    Text1->setText(name);
    if (!fits)
        return;
    if (ui::ShowMessage(QStringLiteral("               Are you sure ? "), StoreTitle(kind_),
                        ui::MsgIcon::None, ui::MsgButtons::YesNo, 0) != ui::MsgAnswer::Yes)
        return;
    Store();
    accept();
}

void FrmStore::Store()
{
    const ui::BusyPointer busy(this);
    // The position comes from the combo, kept in step with the list; the dialog itself is the
    // progress view, so its own bar shows the frames going out.
    const SlotRef where{kind_, Combo1->currentIndex()};
    // The editor gets the new program name only when the store finished.
    if (StoreProgram(model::CurDev, where, Text1->text(), this) == Outcome::Done)
        NameProgramInEditor(editor_, ProgramCaption(model::CurDev, where));
}

// The store calls these three through ProgressView; they act on the dialog's own bar.
void FrmStore::StartProgress(int maximum)
{
    StartBar(ProgressBar1, maximum);
}

void FrmStore::AdvanceProgress()
{
    StepBar(ProgressBar1);
}

void FrmStore::HideProgress()
{
    ProgressBar1->hide();
}

} // namespace programs
