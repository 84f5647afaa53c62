// The nick-name dialog.
#include "link/windows/FrmNickName.h"

#include "link/CommandData.h"
#include "link/ConnectView.h"
#include "link/ModRxTx.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "programs/windows/NameKeys.h"
#include "seams/Seams.h"
#include "ui/ButtonRow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace devlink {

// The constructor ends with Form_Load, which reads the table entry of NickDev, so NickDev must
// name a slot before the dialog is built.
FrmNickName::FrmNickName(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nick name"));
    Label10 = new QLabel(QStringLiteral("Nick name [max 16 character]"), this);
    Text1 = new QLineEdit(this);
    // The box takes at most NickNameLength (16) characters, so PadNickName never meets a longer
    // name typed here.
    Text1->setMaxLength(NickNameLength);
    // Key presses in the box go first through eventFilter to Text1_KeyDown.
    Text1->installEventFilter(this);
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label10);
    layout->addWidget(Text1);
    layout->addLayout(ui::ButtonRow({Command1[0], Command1[1]}));
    setMinimumWidth(260);

    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    Form_Load();
}

void FrmNickName::Form_Load()
{
    Text1->setText(model::DeviceTable[model::NickDev].Name.trimmed());
}

bool FrmNickName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress)
        return Text1_KeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FrmNickName::Text1_KeyDown(const QKeyEvent& key)
{
    if (programs::IsNameKey(key.key(), key.modifiers(), key.text()))
        return false;
    ui::ShowMessage(QStringLiteral("Symbol not admited"), QStringLiteral("Warning"),
                    ui::MsgIcon::Information);
    // It removes the last character of the box, not the one at the cursor.
    if (!Text1->text().isEmpty())
        Text1->setText(Text1->text().chopped(1));
    return true;
}

void FrmNickName::Text1_Change()
{
    const QString text = Text1->text();
    // A round trip through the single-byte form alters characters that have none. The rewrite
    // fires textChanged again, but then single equals text and the handler stops.
    const QString single = model::FromSingleByte(model::ToSingleByte(text));
    if (single == text)
        return;
    // The cursor is clamped to the new length.
    const int cursor = std::min<int>(Text1->cursorPosition(), single.size());
    Text1->setText(single);
    Text1->setCursorPosition(cursor);
}

void FrmNickName::PadNickName(QString& name)
{
    // For example, "Amp1" becomes "Amp1" followed by 12 blanks. Missing bytes are filled with
    // blanks.
    if (name.size() < NickNameLength)
        name = name.leftJustified(NickNameLength, QLatin1Char(' '));
    const QByteArray bytes = model::ToSingleByte(name);
    for (int i = 0; i < NickNameLength; ++i)
        nameBytes_[i] = static_cast<uint8_t>(i < bytes.size() ? bytes[i] : ' ');
}

// Cancel only rejects. OK stores the name in the table and on the panel; a device that is not
// connected ends there.
void FrmNickName::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    const int slot = model::NickDev;
    model::DeviceEntry& entry = model::DeviceTable[slot];
    entry.Name = Text1->text();
    if (ConnectView* panel = ConnectViewOf(slot))
        panel->ShowNickName(entry.Name);
    if (entry.State != 1) {
        accept();
        return;
    }
    // This pads entry.Name itself, so the table keeps the padded name.
    PadNickName(entry.Name);
    // Four writes of four bytes at DevAddrNickName + 0, 4, 8 and 12. A failed frame leaves the
    // dialog open and the later groups unsent.
    for (int k = 0; k < NickNameLength; k += 4) {
        const std::array<uint8_t, 4> group{nameBytes_[k], nameBytes_[k + 1], nameBytes_[k + 2],
                                           nameBytes_[k + 3]};
        if (SendFrame(slot, WriteMem4Request(model::DevAddrNickName + k, group)) != 0)
            return;
    }
    accept();
}

} // namespace devlink
