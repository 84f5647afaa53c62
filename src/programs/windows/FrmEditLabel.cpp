// The channel-name dialog.
#include "programs/windows/FrmEditLabel.h"

#include "editor/face/Editor.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "params/ChannelNames.h"
#include "params/gui/InputStripGui.h"
#include "programs/windows/NameKeys.h"
#include "seams/Seams.h"
#include "ui/controls/Naming.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace programs {

namespace {

// Characters a typed name may reach in any box not shortened by a stereo link.
constexpr int NameLimit = 6;
constexpr int PairLeftLimit = 4; // leaves room for the "-L" ending

} // namespace

// Boxes 0..7 are inputs in columns 0-1 and 8..15 outputs in columns 2-3, both on row k % 8; output
// captions count from 1, so box 8 is Output1.
FrmEditLabel::FrmEditLabel(editor::Editor& editor) : QDialog(editor.widget()), editor_(editor)
{
    setWindowTitle(QStringLiteral("Edit Names"));
    setObjectName(QStringLiteral("FrmEditLabel"));
    auto* grid = new QGridLayout;
    for (int k = 0; k < 16; ++k) {
        const bool input = k < 8;
        const QString caption =
            input ? QStringLiteral("Input%1").arg(k + 1) : QStringLiteral("Output%1").arg(k - 7);
        Text1[k] = new QLineEdit(this);
        ui::NameControl(Text1[k], "Text1", k, ui::ChannelWords(k) + " name");
        GuardNameBox(Text1[k]);
        connect(Text1[k], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { Text1_Edited(k, text); });
        const int column = input ? 0 : 2;
        grid->addWidget(new QLabel(caption, this), k % 8, column);
        grid->addWidget(Text1[k], k % 8, column + 1);
    }
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    ui::NameControl(Command1[0], "Command1", 0);
    ui::NameControl(Command1[1], "Command1", 1);
    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    Form_Load();
}

void FrmEditLabel::Form_Load()
{
    const int slot = editor_.slot();
    for (int k = 0; k < 16; ++k) {
        // accepted_ starts as the loaded caption, so Text1_Edited measures edits against what the
        // box showed.
        accepted_[k] = params::NameCaption(model::ChannelName[slot][k]);
        Text1[k]->setText(accepted_[k]);
        limit_[k] = NameLimit;
    }
    // For each linked pair p the right box 2p+1 is disabled and the left box 2p is held to four
    // characters.
    for (int p = 0; p < 4; ++p) {
        const bool linked = model::StereoLinkIn[slot][p];
        Text1[2 * p + 1]->setEnabled(!linked);
        limit_[2 * p] = linked ? PairLeftLimit : NameLimit;
    }
}

void FrmEditLabel::Text1_Edited(int k, const QString& text)
{
    // A longer name loaded into the box may only get shorter; typing never
    // takes a name beyond the limit.
    if (text.size() > limit_[k] && text.size() > accepted_[k].size()) {
        // The cursor steps back by the characters just added: with accepted "ABCDEF" and one key
        // typed at position 4, the text has 7 characters and the cursor 5, so it returns to 4.
        const int cursor = std::max(0, Text1[k]->cursorPosition() - int(text.size() - accepted_[k].size()));
        Text1[k]->setText(accepted_[k]);
        Text1[k]->setCursorPosition(std::min<int>(cursor, accepted_[k].size()));
        return;
    }
    // The text passes through SingleByteName; the box is rewritten only when that changed it.
    accepted_[k] = params::SingleByteName(text);
    if (accepted_[k] != text)
        Text1[k]->setText(accepted_[k]);
}

// Index 0 is OK; anything else cancels. Every box is stored, the disabled ones with the text they
// were loaded with, before the names go out.
void FrmEditLabel::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    if (ui::ShowMessage(QStringLiteral("               Are you sure ? "), QStringLiteral("Edit Names"),
                        ui::MsgIcon::Question, ui::MsgButtons::YesNo, 0) != ui::MsgAnswer::Yes)
        return;
    const int slot = editor_.slot();
    for (int k = 0; k < 16; ++k)
        model::ChannelName[slot][k] = Text1[k]->text();
    // A failed frame is reported by the sender; the dialog closes anyway.
    params::SendChannelNames(editor_);
    accept();
}

} // namespace programs
