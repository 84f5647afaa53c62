// "Input Copy" and "Output Copy" over the real editor against the simulated
// processor: opened from the button bar, the refusals and the question in
// their order, a stereo destination copied on both inputs, nothing outside
// the destination and its partner touched, and the copied kind's link group
// dissolved.
#include "../../editor/LinksFixture.h"
#include "ModalDriver.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "programs/windows/FrmCopyChannel.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <set>

using namespace testing_support;

namespace {

// The exact text of the confirmation question, leading blanks and trailing space included; every
// expectation that uses it must match it character for character.
const QString Sure = "               Are you sure ? ";

// Adds three helpers to LinksFixture: picking a source and destination, making a pair stereo with
// its question answered, and collecting the channels that input-setting frames address.
class FrmCopyChannelTest : public LinksFixture {
protected:
    // Both indexes are zero-based positions in the two combos, so choose(d, 0, 5) means input 1
    // onto input 6.
    void choose(programs::FrmCopyChannel& d, int src, int dst)
    {
        d.Combo1[0]->setCurrentIndex(src);
        d.Combo1[1]->setCurrentIndex(dst);
    }
    // Pair k made stereo through its box, the question answered Yes.
    void makeStereo(int k)
    {
        // The expected text names both channels of pair k. For k = 2 these are ChannelName[0][4]
        // and ChannelName[0][5], inputs 5 and 6. The "\r\n" must match exactly.
        messages->expect("In Stereo Mode the system will copy the setting from " +
                             model::ChannelName[0][2 * k] + " to " + model::ChannelName[0][2 * k + 1] +
                             ",\r\ndo you want to continue?",
                         "Stereo mode", ui::MsgAnswer::Yes);
        w->Check11[k]->click();
        // Stops the test here if the Yes answer did not make the pair stereo, because every later
        // expectation assumes the link.
        ASSERT_TRUE(model::StereoLinkIn[0][k]);
    }
    // Channel (D0) of every frame that carries one input's setting.
    std::set<int> inputsAddressed(std::size_t mark)
    {
        // A set, so a channel that many frames address counts once.
        std::set<int> channels;
        // Only frames logged after mark count. Only frames whose byte 3 is one of the five listed
        // values are kept, and byte 4 of each is taken as the channel.
        for (const sim::Frame& f : framesSince(mark))
            if (f[3] == 0x01 || f[3] == 0x34 || f[3] == 0x05 || f[3] == 0x60 || f[3] == 0x4A)
                channels.insert(f[4]);
        return channels;
    }
};

} // namespace

TEST_F(FrmCopyChannelTest, ButtonBarOpensInputCopyWithTheChannelNames)
{
    w = openTcp();
    ASSERT_TRUE(w);
    bool seen = false;
    // The checks run inside the modal handler because the dialog's exec does not return until the
    // dialog is closed.
    OnNextModal([&](QWidget* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Input Copy");
        auto* source = ChildOf<QComboBox>(dialog, "Combo1_0");
        auto* destination = ChildOf<QComboBox>(dialog, "Combo1_1");
        ASSERT_TRUE(source && destination);
        EXPECT_EQ(source->currentIndex(), 0);
        EXPECT_EQ(destination->currentIndex(), 1);
        // Eight input entries; the last must read the same as the editor's label for input 8.
        ASSERT_EQ(source->count(), 8);
        EXPECT_EQ(source->itemText(7), w->Label13[7]->text());
        // Pictures go to the folder named by VELMORA_SHOTS, or /tmp/shots when that is unset;
        // mkpath creates the folder if it is missing.
        const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog->grab().save(folder + "/input-copy.png"));
        // Clicking Command1_1 must end the modal loop, or the Command2[8] click below never
        // returns.
        ChildOf<QPushButton>(dialog, "Command1_1")->click();
    });
    w->Command2[8]->click();
    EXPECT_TRUE(seen);
    // The busy flag must be clear again once the dialog has returned.
    EXPECT_FALSE(model::CtrlBusy);
    programs::FrmCopyOut out(*w);
    EXPECT_EQ(out.windowTitle(), "Output Copy");
    // Index 8 of the editor's labels is output 1, the first entry of the output dialog's
    // destination list.
    EXPECT_EQ(out.Combo1[1]->itemText(0), w->Label13[8]->text());
    EXPECT_TRUE(out.grab().save(qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots") + "/output-copy.png"));
}

TEST_F(FrmCopyChannelTest, RefusalsComeInOrderAndSendNothing)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Pair 1 is inputs 3 and 4 (indexes 2 and 3).
    makeStereo(1);
    pick(w->Combo5[7], 0); // input 8 in Mic mode
    const std::size_t mark = frameLog().size();
    programs::FrmCopyInput d(*w);
    // Same index on both sides: this refusal comes first.
    choose(d, 3, 3);
    messages->expect("Copy not possible, Source=Destination", "Copy Input");
    d.Command1_Click(0);
    // Index 3 is in stereo pair 1, so the stereo refusal fires here. The mode check is never
    // reached.
    choose(d, 2, 3);
    messages->expect("Copy not possible, channel already in stereo mode", "Copy Input");
    d.Command1_Click(0);
    // Input 1 is in Line mode and input 8 is in Mic mode. The refusal names both by their editor
    // labels.
    choose(d, 0, 7);
    messages->expect("Copy not possible,\r\n" + w->Label13[0]->text() + " is set to Line mode\r\n" +
                         w->Label13[7]->text() + " is set to Mic Mode",
                     "Copy Input");
    d.Command1_Click(0);
    // This passes every check and reaches the question. No must still send nothing.
    choose(d, 0, 1);
    messages->expect(Sure, "Copy Input", ui::MsgAnswer::No);
    d.Command1_Click(0);
    // None of the four attempts put a frame on the link.
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(messages->allConsumed());
    ASSERT_FALSE(messages->messages().empty());
    // Index 1 of the question's buttons, No, is the default.
    EXPECT_EQ(messages->messages().back().defaultButton, 1); // No is the default
}

TEST_F(FrmCopyChannelTest, StereoDestinationTakesTheCopyOnBothInputsAndNoOtherChannel)
{
    w = openTcp();
    ASSERT_TRUE(w);
    makeStereo(2); // inputs 5 and 6
    // One step down moves input 1's gain away from the others, so a copied gain can be told apart.
    QTest::keyClick(w->Slider1[0], Qt::Key_Down);
    w->Check2[0]->click();
    for (int n : {0, 1, 2, 3, 6, 7, 8, 9})
        w->Check13[n]->click(); // every input but 5/6 linked, and outputs 1 and 2
    std::vector<int> gains;
    for (int i = 0; i < 8; ++i)
        gains.push_back(w->Slider1[i]->position());
    // A copy of the image before the copy, used below to prove that untouched inputs keep their
    // bytes.
    const auto before = model::DevMem[0].Mem;
    const std::size_t mark = frameLog().size();
    programs::FrmCopyInput d(*w);
    // Destination index 5 is in stereo pair 2 with index 4, so both take input 1's settings.
    choose(d, 0, 5);
    messages->expect(Sure, "Copy Input", ui::MsgAnswer::Yes);
    d.Command1_Click(0);
    EXPECT_EQ(inputsAddressed(mark), (std::set<int>{4, 5}));
    for (int i = 0; i < 8; ++i) {
        const bool copied = i == 4 || i == 5;
        // Copied inputs take input 1's gain; every other input keeps the gain it had.
        EXPECT_EQ(w->Slider1[i]->position(), copied ? gains[0] : gains[i]) << i;
        // Check2 is set only on input 1, where it was clicked, and on the two copied inputs.
        EXPECT_EQ(w->Check2[i]->isChecked(), copied || i == 0) << i;
        if (copied)
            continue;
        // For each input not copied, the bytes at four addresses from the memory map must be
        // unchanged.
        for (int a :
             {model::MemNg[i], model::MemInFilt[i], model::MemEqInBand[3 * i], model::MemEqInMask[i]}) {
            EXPECT_EQ(model::DevMem[0].Mem[a], before[a]) << i;
        }
    }
    // Copying an input clears the whole input link group; no input link box stays checked.
    EXPECT_EQ(model::InLinkMask[0], 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(w->Check13[i]->isChecked());
    EXPECT_EQ(model::OutLinkMask[0], 0x03); // the other kind keeps its group
    EXPECT_EQ(d.result(), QDialog::Accepted);
    expectMemoryEqualsImage();
}

TEST_F(FrmCopyChannelTest, OutputCopyDissolvesOnlyTheOutputGroup)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Indexes 0 and 1 are inputs 1 and 2; indexes 8 and 12 are outputs 1 and 5.
    for (int n : {0, 1, 8, 12})
        w->Check13[n]->click();
    const std::size_t mark = frameLog().size();
    programs::FrmCopyOut d(*w);
    EXPECT_EQ(d.windowTitle(), "Output Copy");
    choose(d, 4, 4);
    messages->expect("Copy not possible, Source=Destination", "Copy Output");
    d.Command1_Click(0);
    choose(d, 0, 4);
    messages->expect(Sure, "Copy Output", ui::MsgAnswer::Yes);
    d.Command1_Click(0);
    // An exact count, so any change in how many frames an output copy sends fails here.
    EXPECT_EQ(framesSince(mark).size(), 22u);
    EXPECT_EQ(model::OutLinkMask[0], 0);
    // Input bits 0 and 1, from the clicks on inputs 1 and 2, survive the output copy.
    EXPECT_EQ(model::InLinkMask[0], 0x03);
    expectMemoryEqualsImage();
}

TEST_F(FrmCopyChannelTest, AFailedFirstCopyIsNotFollowedByThePartnerCopy)
{
    editor::FrmCtrl* opened = openUsb();
    w = opened;
    ASSERT_TRUE(w);
    makeStereo(2);
    const std::size_t mark = frameLog().size();
    // Drops the next frame the simulator receives, the first frame of the copy.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect(Sure, "Copy Input", ui::MsgAnswer::Yes);
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    programs::FrmCopyInput d(*w);
    choose(d, 0, 5);
    d.Command1_Click(0);
    // Only the dropped frame went out; the partner input's copy was never started.
    EXPECT_EQ(framesSince(mark).size(), 1u);
    EXPECT_FALSE(model::CommError);
}
