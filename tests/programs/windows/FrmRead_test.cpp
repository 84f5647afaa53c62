// The read dialogs on a real editor against velmora-sim: 114 reads and the
// recall, then the apply fills the editor without sending; the editor's bar,
// program label and caption; an empty slot; and a processor that stops
// answering part-way, which leaves the image as it was.
#include "ProgramWindowsFixture.h"
#include "editor/ProgramApply.h"
#include "editor/Registry.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "programs/windows/FrmRead.h"
#include "programs/windows/ProgramButtons.h"
#include "ui/controls/Slider.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// The exact text of the overwrite question, including the trailing space.
const QString Overwrite = QStringLiteral("Overwrite current editing, are you sure ? ");

class FrmReadTest : public ProgramWindowsFixture {
protected:
    // By default act clicks Command1[1]. If the dialog is still showing afterwards, Command1[0]
    // closes it so the modal call returns.
    void read(bool extra, int row, const std::function<void(programs::FrmRead*)>& act = {})
    {
        // row is captured by value.
        OnNextModal([&, row](QWidget* d) {
            auto* dialog = qobject_cast<programs::FrmRead*>(d);
            ASSERT_TRUE(dialog);
            EXPECT_FALSE(dialog->Label2->isVisible());
            dialog->List1->setCurrentRow(row);
            if (act)
                act(dialog);
            else
                dialog->Command1[1]->click();
            if (dialog->isVisible())
                dialog->Command1[0]->click();
        });
        editor::FrmCtrl& w = *editor::DevWindow(0);
        extra ? programs::ShowReadExtraWindow(w, editor::ApplyTo(w))
              : programs::ShowReadWindow(w, editor::ApplyTo(w));
    }
};

TEST_F(FrmReadTest, ReadingAProgramSlotRecallsItAndFillsTheEditorWithoutSending)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    storeInProcessor(2, "Speech", 9);
    // 85 marks the slot as stored; the empty-slot test uses 0.
    model::DevRec[0].SlotStored[2] = 85;
    model::DevRec[0].ProgName[2] = "Speech          ";
    // The switch link and an input link group are set up so the test can see how the read changes
    // them.
    model::DevRec[0].SwitchLink = 1;
    model::InLinkMask[0] = 0x03;
    const std::size_t mark = frameLog().size();
    messages->expect(Overwrite, "Read program", ui::MsgAnswer::Yes);
    read(false, 2);

    const std::vector<sim::Frame> sent = framesSince(mark);
    // 114 reads and one recall.
    ASSERT_EQ(sent.size(), 115u);
    for (int k = 0; k < 114; ++k)
        ASSERT_EQ(Hex(sent[k]).substr(0, 11), "F0 46 00 0E") << k;
    // Slot 2 starts at 1024 + 912 × 2 = 2848. The last read is 904 further on, so the 114 reads
    // step eight bytes at a time.
    EXPECT_EQ(AddressOf(sent[0]), 1024 + 912 * 2);
    EXPECT_EQ(AddressOf(sent[113]), 1024 + 912 * 2 + 904);
    EXPECT_EQ(Hex(sent[114]), "F0 46 00 1B 02 00 00 00 00 00 00 00 F7");

    expectImageIs(slotBytes(2));
    expectMemoryEqualsImage();
    EXPECT_EQ(w->ProgressBar1->maximum(), 403);
    // 114 + 275 = 389 of 403, and the bar is hidden at the end.
    EXPECT_EQ(w->ProgressBar1->value(), 114 + 275);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // P03 is slot index 2 plus one, followed by the stored name.
    EXPECT_EQ(w->Label8->text(), "P03: Speech          ");
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.2  Velmora - Program load from device - 03: Speech          ");
    // The controls show the slot's input gains.
    const auto& mem = model::DevMem[0].Mem;
    // Input 4's slider shows 1390 minus a two-byte value whose high byte sits at 3 and low byte at
    // 475.
    EXPECT_EQ(w->Slider1[3]->position(), 1390 - (mem[3] * 256 + mem[472 + 3]));
    // With SwitchLink set, the switch preset and system byte 16 follow the slot read.
    EXPECT_EQ(model::DevRec[0].SwitchPreset, 2);
    EXPECT_EQ(model::DevMem[0].SysMem[16], 2);
    // The read clears the input link group that was set above.
    EXPECT_EQ(model::InLinkMask[0], 0);
    EXPECT_FALSE(model::TxInhibit || model::TransferFlag || model::NoPlot);
}

TEST_F(FrmReadTest, AnEmptySlotIsRefusedAndTheDialogStaysOpen)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::DevRec[0].SlotStored[4] = 0;
    const std::size_t mark = frameLog().size();
    bool stayed = false;
    messages->expect("Program empty", "Read program");
    read(false, 4, [&](programs::FrmRead* d) {
        EXPECT_EQ(d->windowTitle(), "Read Program");
        // Six program slots are listed.
        EXPECT_EQ(d->List1->count(), 6);
        d->Command1[1]->click();
        // Recorded right after the refused click; the dialog must still be showing.
        stayed = d->isVisible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(framesSince(mark).empty());
}

TEST_F(FrmReadTest, ReadingAnExtraSlotOverAPacedSerialLinkRecallsItsProgramNumber)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    bus->setPacing(true);
    // Extra slot 3 sits at processor slot 9, and its recall sends 09.
    storeInProcessor(9, "Foyer", 3);
    model::DevRec[0].ExtraStored[3] = 85;
    model::DevRec[0].ExtraName[3] = "Foyer           ";
    model::DevRec[0].SwitchLink = 1;
    const int switchPreset = model::DevRec[0].SwitchPreset;
    const std::size_t mark = frameLog().size();
    messages->expect(Overwrite, "Read program Extra", ui::MsgAnswer::Yes);
    read(true, 3);
    const std::vector<sim::Frame> sent = framesSince(mark);
    ASSERT_EQ(sent.size(), 115u);
    // The last read is at 1024 + 912 × 9 + 904 = 10136.
    EXPECT_EQ(AddressOf(sent[113]), 10136);
    EXPECT_EQ(Hex(sent[114]), "F0 46 00 1B 09 00 00 00 00 00 00 00 F7");
    expectImageIs(slotBytes(9));
    EXPECT_EQ(w->Label8->text(), "P10: Foyer           ");
    EXPECT_EQ(w->windowTitle(), " Velmora - Program load from device - E04: Foyer           ");
    // Reading an extra slot leaves the switch preset alone.
    EXPECT_EQ(model::DevRec[0].SwitchPreset, switchPreset);
}

class FrmReadFaultTest : public FrmReadTest, public ::testing::WithParamInterface<unsigned> {};

// No reply at the first read, a middle one, the last read and the recall.
TEST_P(FrmReadFaultTest, NoReplyPartWayLeavesTheImageAndTheEditorAsTheyWere)
{
    const unsigned silentAt = GetParam();
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    storeInProcessor(1, "Talk", 5);
    model::DevRec[0].SlotStored[1] = 85;
    // Snapshots of the image, record, label, caption and one slider, compared after the failure.
    const model::DevImage image = model::DevMem[0];
    const model::DevRecord record = model::DevRec[0];
    const QString label = w->Label8->text();
    const QString caption = w->windowTitle();
    const int position = w->Slider1[3]->position();
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::Silent;
    // The simulator stops answering from the frame numbered silentAt after this point.
    rule.fromFrame = sim().framesReceived() + silentAt;
    sim().addFault(rule);
    const std::size_t mark = frameLog().size();
    messages->expect(Overwrite, "Read program", ui::MsgAnswer::Yes);
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    read(false, 1);
    // Exactly silentAt frames go out, so the silent frame is the last one sent.
    EXPECT_EQ(framesSince(mark).size(), silentAt);
    EXPECT_TRUE(messages->allConsumed());
    EXPECT_EQ(model::DevMem[0], image);
    EXPECT_EQ(model::DevRec[0], record);
    EXPECT_EQ(w->Label8->text(), label);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->Slider1[3]->position(), position);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_FALSE(model::TxInhibit || model::TransferFlag);
    // The editor window closes within two seconds once the link is dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isOpen(); }, 2000));
}

// Silence at the first read, a middle read, the last read and the recall.
INSTANTIATE_TEST_SUITE_P(Frames, FrmReadFaultTest, ::testing::Values(1u, 57u, 114u, 115u));

} // namespace
