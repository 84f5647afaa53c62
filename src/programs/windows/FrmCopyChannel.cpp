// The channel copy dialogs.
#include "programs/windows/FrmCopyChannel.h"

#include "programs/windows/ModalOnEditor.h"

#include "editor/face/Editor.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/gui/ChannelCopyGui.h"
#include "params/gui/LinksGui.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/Naming.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace programs {

namespace {

// Bit n of the byte at addr in the current device's memory image, counted from the least
// significant bit; with a byte of 0b0100, n = 2 gives true.
bool Bit(int addr, int n)
{
    return (model::DevMem[model::CurDev].Mem[addr] >> n) & 1;
}

// Pair p covers inputs 2p and 2p+1, so its flag is bit p of the stereo mask; inputs 4 and 5 both
// read bit 2.
bool StereoPair(int p)
{
    return Bit(model::MemStereoMask, p);
}

// A set bit n in the mic/line mask reads as line mode for input n; only the refusal text uses it.
QString Mode(int n)
{
    return Bit(model::MemMicLineMask, n) ? QStringLiteral("Line mode") : QStringLiteral("Mic Mode");
}

} // namespace

FrmCopyChannel::FrmCopyChannel(bool outputs, editor::Editor& editor)
    : QDialog(editor.widget()), outputs_(outputs), editor_(&editor)
{
    setWindowTitle(outputs ? QStringLiteral("Output Copy") : QStringLiteral("Input Copy"));
    setObjectName(outputs ? QStringLiteral("FrmCopyOut") : QStringLiteral("FrmCopyInput"));
    const QString kind = outputs ? QStringLiteral("Output") : QStringLiteral("Input");
    const std::array<QString, 2> captions =
        outputs ? std::array<QString, 2>{"Output  Source ", "Output  Destination"}
                : std::array<QString, 2>{"Input Source", "Input Destination"};
    auto* grid = new QGridLayout;
    for (int k = 0; k < 2; ++k) {
        Combo1[k] = new QComboBox(this);
        ui::NameControl(Combo1[k], "Combo1", k, kind + (k == 0 ? " source" : " destination"));
        grid->addWidget(new QLabel(captions[k], this), 0, k);
        grid->addWidget(Combo1[k], 1, k);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    Command1 = FootButtons(this, layout, "Confirm", "Cancel", [this](int k) { Command1_Click(k); });
    Form_Load();
}

void FrmCopyChannel::Form_Load()
{
    for (QComboBox* list : Combo1)
        list->clear();
    const editor::Editor* w = editor_.get();
    for (int n = 0; n < 8; ++n) {
        const QString name = w ? w->Label13[outputs_ ? 8 + n : n]->text() : QString();
        for (QComboBox* list : Combo1)
            list->addItem(name);
    }
    Combo1[0]->setCurrentIndex(0);
    Combo1[1]->setCurrentIndex(1);
}

// Index 0 is Confirm and any other index cancels; nothing is copied unless the refusals pass and
// the question is answered Yes.
void FrmCopyChannel::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    const int src = Combo1[0]->currentIndex();
    const int dst = Combo1[1]->currentIndex();
    if (!Accepts(src, dst))
        return;
    const QString title = outputs_ ? QStringLiteral("Copy Output") : QStringLiteral("Copy Input");
    if (ui::ShowMessage("               Are you sure ? ", title, ui::MsgIcon::None, ui::MsgButtons::YesNo,
                        1) != ui::MsgAnswer::Yes)
        return;
    Copy(src, dst);
    accept();
}

bool FrmCopyChannel::Accepts(int src, int dst) const
{
    const QString title = outputs_ ? QStringLiteral("Copy Output") : QStringLiteral("Copy Input");
    if (src == dst) {
        ui::ShowMessage("Copy not possible, Source=Destination", title, ui::MsgIcon::Critical);
        return false;
    }
    if (outputs_)
        return true;
    // Inside one stereo pair the two inputs already act as one channel: source 2 and destination 3
    // both give pair 1, refused when bit 1 is set. Outputs skip this and the mic/line check.
    if (src / 2 == dst / 2 && StereoPair(src / 2)) {
        ui::ShowMessage("Copy not possible, channel already in stereo mode", title, ui::MsgIcon::Critical);
        return false;
    }
    const model::DevRecord& record = model::DevRec[model::CurDev];
    // The two inputs' mic/line settings in the device record must match.
    if (record.MicLine[src] != record.MicLine[dst]) {
        ui::ShowMessage("Copy not possible,\r\n" + Combo1[0]->itemText(src) + " is set to " + Mode(src) +
                            "\r\n" + Combo1[1]->itemText(dst) + " is set to " + Mode(dst),
                        title, ui::MsgIcon::Information);
        return false;
    }
    return true;
}

void FrmCopyChannel::Copy(int src, int dst)
{
    editor::Editor* w = editor_.get();
    // With the editor closed nothing is sent and the links are left alone.
    if (!w)
        return;
    const ui::BusyPointer pointer(this);
    // dst ^ 1 is the other input of the destination pair, so 4 gives 5 and 5 gives 4; it is copied
    // only when the first copy did not fail and the source lies in another pair.
    if (outputs_) {
        params::CopyOutputChannel(*w, src, dst);
    } else if (params::CopyInputChannel(*w, src, dst) != params::SetStatus::Failed && src / 2 != dst / 2 &&
               StereoPair(dst / 2)) {
        // A stereo destination takes the copy on its other input too.
        params::CopyInputChannel(*w, src, dst ^ 1);
    }
    // A failure may have closed the editor: its boxes are then left alone.
    if (!editor_.get())
        return;
    // The copied kind's link group is dissolved whatever status the copy returned.
    outputs_ ? params::DissolveOutputLinks(*w) : params::DissolveInputLinks(*w);
}

} // namespace programs
