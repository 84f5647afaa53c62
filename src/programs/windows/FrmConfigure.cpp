// The external-signal configuration dialog and its priority help.
#include "programs/windows/FrmConfigure.h"

#include "editor/face/MayClose.h"
#include "model/DevRecord.h"
#include "programs/ExtSignals.h"
#include "programs/windows/ModalOnEditor.h"
#include "seams/Seams.h"
#include "ui/ButtonRow.h"
#include "ui/controls/Naming.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace programs {

namespace {

// The caption of the dialog's confirmation and cancel questions.
const QString Title = QStringLiteral("Configure");

// A frame holding a label and a list.
QComboBox* ListInFrame(QWidget* parent, const QString& frame, const QString& label, QGroupBox*& box)
{
    // The frame is handed back through `box` so that the caller can add the list's frame to its
    // layout and place more widgets in it, as the priority frame does with its "?" button.
    box = new QGroupBox(frame, parent);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(label, box));
    auto* list = new QComboBox(box);
    row->addWidget(list, 1);
    return list;
}

// The order in which the inputs are looked at, per priority (S1 = 1).
constexpr int PriorityOrder[8][4] = {{4, 3, 2, 1}, {3, 2, 1, 4}, {2, 1, 4, 3}, {1, 4, 3, 2},
                                     {1, 4, 3, 2}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}};

// One cell of the help table: Ek is recalled if Sk is at the active level.
QString RecallCell(const int (&order)[4], int level)
{
    // The one argument fills both %1 markers of each line; row {3, 2, 1, 4} at level 1 gives "E3
    // if S3 = 1 or<br>E2 if S2 = 1 or<br>E1 if S1 = 1 or<br>E4 if S4 = 1".
    QStringList lines;
    for (int s : order)
        lines << QStringLiteral("E%1 if S%1 = %2").arg(s).arg(level);
    return lines.join(QStringLiteral(" or<br>"));
}

QString PriorityTable()
{
    QString html = QStringLiteral("<table border=1 cellspacing=0 cellpadding=4>"
                                  "<tr><th>Priority</th><th>With mode = Signal Active High</th>"
                                  "<th>With mode = Signal Active Low</th></tr>");
    // Eight rows, for priorities 0..7: the active-high column uses level 1 and the active-low
    // column uses level 0.
    for (int p = 0; p < 8; ++p)
        html += QStringLiteral("<tr><td align=center>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(p)
                    .arg(RecallCell(PriorityOrder[p], 1), RecallCell(PriorityOrder[p], 0));
    return html + QStringLiteral("</table><p>S1 \u2013 S4 are the respective contacts of the Input Port "
                                 "terminal.</p>");
}

} // namespace

void ShowConfigWindow(editor::Editor& w)
{
    ShowOverEditor<FrmConfigure>(w, w.widget());
}

// The device is taken once at construction, so every read and send of this dialog goes to that
// device even if CurDev changes later.
FrmConfigure::FrmConfigure(QWidget* parent) : QDialog(parent), slot_(model::CurDev)
{
    setWindowTitle(QStringLiteral("Configure External Signal"));
    setObjectName(QStringLiteral("FrmConfigure"));

    auto* enable = new QGroupBox(QStringLiteral("External Signal Enable"), this);
    auto* enableColumn = new QVBoxLayout(enable);
    for (int i = 0; i < 4; ++i) {
        // Box i stands for input signal i + 1, which is bit i of the mask.
        Check2[i] = new QCheckBox(QStringLiteral("Enable Input Signal %1").arg(i + 1), enable);
        ui::NameControl(Check2[i], "Check2", i);
        enableColumn->addWidget(Check2[i]);
    }

    QGroupBox* modeFrame = nullptr;
    // List index 0 is active High and index 1 is active Low.
    Combo1 = ListInFrame(this, QStringLiteral("Active Mode"), QStringLiteral("Configure Mode"), modeFrame);
    Combo1->addItems({QStringLiteral("External Input line active High"),
                      QStringLiteral("External Input line active Low")});
    ui::NameControl(Combo1, "Combo1", -1, QStringLiteral("Active mode"));

    QGroupBox* priorityFrame = nullptr;
    Combo2 =
        ListInFrame(this, QStringLiteral("Priority"), QStringLiteral("Configure Priority"), priorityFrame);
    // Item p shows the number p, so the list index equals the priority.
    for (int p = 0; p < ExtPriorityCount; ++p)
        Combo2->addItem(QString::number(p));
    ui::NameControl(Combo2, "Combo2", -1, QStringLiteral("Priority"));
    Command11 = NamedButton(priorityFrame, QStringLiteral("?"), "Command11", -1);
    // The button is made about six "?" characters wide.
    Command11->setMaximumWidth(Command11->fontMetrics().horizontalAdvance(QStringLiteral("?")) * 6);
    priorityFrame->layout()->addWidget(Command11);
    connect(Command11, &QPushButton::clicked, this, &FrmConfigure::Command11_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enable);
    layout->addWidget(modeFrame);
    layout->addWidget(priorityFrame);
    // The footer passes index 0 for Confirm and 1 for Cancel to Command1_Click.
    Command1 = FootButtons(this, layout, QStringLiteral("Confirm"), QStringLiteral("Cancel"),
                           [this](int k) { Command1_Click(k); });
    // Runs last, after every control exists, to show the recorded settings.
    Form_Load();
}

void FrmConfigure::Form_Load()
{
    // Updating is held and each control's signals are blocked, so filling the controls triggers no
    // change handlers.
    const model::FlagGuard updating(model::Updating, true);
    const int mask = int(model::DevRec[slot_].ExtSignalMask);
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(Check2[i]);
        // Mask 5 (binary 0101) checks boxes 1 and 3.
        Check2[i]->setChecked((mask >> i) & 1);
    }
    // A mode or priority outside its list selects no entry.
    const QSignalBlocker blockMode(Combo1), blockPriority(Combo2);
    Combo1->setCurrentIndex(RecordedExtMode(slot_).value_or(-1));
    Combo2->setCurrentIndex(RecordedExtPriority(slot_).value_or(-1));
}

int FrmConfigure::ShownMask() const
{
    // The reverse of Form_Load: boxes 1 and 3 checked give 1 | 4 = 5.
    int mask = 0;
    for (int i = 0; i < 4; ++i)
        mask |= Check2[i]->isChecked() ? 1 << i : 0;
    return mask;
}

std::optional<int> FrmConfigure::Chosen(const QComboBox* list) const
{
    // A list with no entry selected (index -1) gives nothing.
    return list->currentIndex() < 0 ? std::nullopt : std::optional<int>(list->currentIndex());
}

void FrmConfigure::Command1_Click(int index)
{
    index == 0 ? Confirm() : Cancel();
}

void FrmConfigure::Confirm()
{
    const std::optional<int> mode = Chosen(Combo1), priority = Chosen(Combo2);
    // When the checks refuse the settings, the dialog stays open and no question is asked.
    if (RefuseExtSignals(slot_, mode, priority))
        return;
    // Any answer other than Yes leaves the dialog open with nothing sent.
    if (ui::ShowMessage(QStringLiteral("               are you sure?"), Title, ui::MsgIcon::Question,
                        ui::MsgButtons::YesNo, 0) != ui::MsgAnswer::Yes)
        return;
    // After a failed frame the dialog stays open; the record is unchanged.
    if (ConfigureExtSignals(slot_, uint8_t(ShownMask()), mode, priority) == Outcome::Done)
        accept();
}

void FrmConfigure::Cancel()
{
    // The boxes show the four signals of the recorded mask.
    const int recordedMask = int(model::DevRec[slot_].ExtSignalMask) & 15;
    // Two empty optionals compare equal, so a list with no selection matches a recorded value
    // outside its list.
    const bool edited[3] = {Chosen(Combo1) != RecordedExtMode(slot_),
                            Chosen(Combo2) != RecordedExtPriority(slot_), ShownMask() != recordedMask};
    // The question is asked once for each setting that differs, up to three times; a Yes returns
    // with the dialog open so the user can confirm, and declining every question leads to closing.
    for (bool differs : edited)
        if (differs && ui::ShowMessage(QStringLiteral("Do you want confirm the current editing?"), Title,
                                       ui::MsgIcon::Question, ui::MsgButtons::YesNo, 0) == ui::MsgAnswer::Yes)
            return;
    // This calls the base QDialog::reject, not this class's override, so Cancel does not run
    // again.
    QDialog::reject();
}

void FrmConfigure::reject()
{
    // Escape or the close box closes through Cancel's checks, and only when editor::MayCloseWindow
    // allows it.
    if (editor::MayCloseWindow())
        Cancel();
}

void FrmConfigure::closeEvent(QCloseEvent* event)
{
    // The close event is ignored so that the window closes only through reject and Cancel.
    event->ignore();
    reject();
}

void FrmConfigure::Command11_Click()
{
    // Shows the priority table modally and blocks until OK closes it.
    FrmHelpPriority help(this);
    help.exec();
}

FrmHelpPriority::FrmHelpPriority(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Priority info"));
    setObjectName(QStringLiteral("FrmHelpPriority"));
    // The label shows the priority table built as HTML, rendered as rich text.
    Picture = new QLabel(PriorityTable(), this);
    Picture->setTextFormat(Qt::RichText);
    ui::NameControl(Picture, "Picture1", -1);
    Command1 = NamedButton(this, QStringLiteral("OK"), "Command1", -1);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture);
    layout->addLayout(ui::ButtonRow({Command1}));
}

} // namespace programs
