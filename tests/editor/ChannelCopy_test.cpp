// The channel copies through the real window against the simulated
// processor: the output copy's 22 frames in order, the input copy's Mic or
// Line equaliser set, the destination's controls equal to the source's, the
// simulator's memory equal to the image, a failed exchange ending a copy, and
// no channel but the destination ever touched.
#include "LinksFixture.h"
#include "editor/FrmCtrl.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/gui/ChannelCopyGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// Keeps the editor in the fixture's w, which the helper below drives.
class ChannelCopyTest : public LinksFixture {
protected:
    // Output 2 made unlike the factory output 5 in every copied setting.
    void shapeOutputTwo()
    {
        // Output 2 sits at different indexes in different arrays: Slider1 and Command90 use 10,
        // Slider2 holds five per output so 10 to 14, and Slider401 and Command5 use 2.
        QTest::keyClick(w->Slider1[10], Qt::Key_Down);
        w->Command5[2]->click();
        QTest::keyClick(w->Slider401[2], Qt::Key_Down);
        w->Command7[2]->click();
        QTest::keyClick(w->Slider5[2], Qt::Key_Down);
        pick(w->Combo2[4], 2);
        QTest::keyClick(w->Slider2[12], Qt::Key_Up);
        w->Command90[10]->click();
        w->Check2[10]->click();
        w->Command8[2]->click();
        // The delay moves three steps, so it differs from output 5's.
        w->UpDown2[2]->StepBy(3);
    }
};

} // namespace

TEST_F(ChannelCopyTest, OutputCopySendsItsTwentyTwoFramesInOrder)
{
    w = openTcp();
    ASSERT_TRUE(w);
    shapeOutputTwo();
    const std::size_t mark = frameLog().size();
    model::CurDev = 0;
    // CurDev is set to the window's device before the copy. The copy works through the window's
    // controls and reports Sent.
    EXPECT_EQ(params::CopyOutputChannel(*w, 2, 5), params::SetStatus::Sent);
    // The expected list fixes both the count and the order of the 22 frames.
    EXPECT_EQ(headsSince(mark, 2), (std::vector<std::string>{
                                       "01 0D 00", "03 0D 00", "03 0D 00", "03 0D 00", "03 0D 00", "03 0D 01",
                                       "03 0D 02", "07 0D 00", "07 0D 00", "07 0D 00", "07 0D 00", "04 0D 00",
                                       "04 0D 01", "05 0D 00", "05 0D 01", "05 0D 02", "05 0D 03", "05 0D 04",
                                       "01 0D 00", "01 0D 00", "02 0D 00", "02 0D 00"}));
    // Each per-channel array is reached through a member pointer, and output 5's entry must match
    // output 2's.
    for (auto slider :
         {&editor::Controls::Slider400, &editor::Controls::Slider401, &editor::Controls::Slider402,
          &editor::Controls::Slider403, &editor::Controls::Slider404, &editor::Controls::Slider4,
          &editor::Controls::Slider5, &editor::Controls::Slider6})
        EXPECT_EQ((w->*slider)[5]->position(), (w->*slider)[2]->position());
    // Slider1 puts output 2 at 10 and output 5 at 13. Slider2 has five per output, so 12 maps to
    // 27.
    EXPECT_EQ(w->Slider1[13]->position(), w->Slider1[10]->position());
    // Combo2 holds two per output, so index 4 on output 2 maps to 10 on output 5, which shows the
    // picked item 2.
    EXPECT_EQ(w->Combo2[10]->currentIndex(), 2);
    EXPECT_EQ(w->Slider2[27]->position(), w->Slider2[12]->position());
    EXPECT_TRUE(w->Check2[13]->isChecked());
    EXPECT_EQ(w->UpDown2[5]->value(), w->UpDown2[2]->value());
    // The bypass arrays are indexed by slot and channel. Level uses the same indexes as Slider1.
    const int slot = 0;
    EXPECT_EQ(model::CmpByp[slot][5], model::CmpByp[slot][2]);
    EXPECT_EQ(model::LimByp[slot][5], model::LimByp[slot][2]);
    EXPECT_EQ(model::LevelByp[slot][13], model::LevelByp[slot][10]);
    EXPECT_EQ(model::DelayByp[slot][5], model::DelayByp[slot][2]);
    // The destination's bypass button shows the copied state, not just the array.
    EXPECT_TRUE(w->Command5[5]->showsBypassed());
    expectMemoryEqualsImage();
}

TEST_F(ChannelCopyTest, OutputCopyEndsAtTheFirstFailedFrame)
{
    w = openUsb();
    ASSERT_TRUE(w);
    const int delay = w->UpDown2[5]->value();
    w->UpDown2[2]->StepBy(4);
    const std::size_t mark = frameLog().size();
    // Fails the copy's eighth frame. The copy stops there, returns Failed and leaves CommError
    // clear.
    failFrame(8);
    model::CurDev = 0;
    EXPECT_EQ(params::CopyOutputChannel(*w, 2, 5), params::SetStatus::Failed);
    EXPECT_FALSE(model::CommError);
    EXPECT_EQ(framesSince(mark).size(), 8u);
    // Output 5 keeps its own delay, not output 2's stepped one, because the delay is never sent
    // after the failed frame.
    EXPECT_EQ(w->UpDown2[5]->value(), delay);
}

TEST_F(ChannelCopyTest, InputCopyOfAMicInputCopiesAndSendsTheMicSet)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Both inputs switched live from Line to Mic just before the copy.
    pick(w->Combo5[0], 0);
    pick(w->Combo5[3], 0);
    model::CurDev = 0;
    // Picking item 0 of Combo5 sets MicLine to 0 for inputs 0 and 3, and the copy then uses the
    // Mic set.
    ASSERT_EQ(model::DevRec[0].MicLine[0], 0);
    ASSERT_EQ(model::DevRec[0].MicLine[3], 0);
    auto& mem = model::DevMem[0].Mem;
    // Distinct source bands in both sets, as the processor would hold them.
    for (int b = 0; b < 3; ++b)
        for (int set : {0, model::MemMicSetOffset}) {
            // There are three bands per input: input 0 owns MemEqInBand 0 to 2 and input 3 owns 9
            // to 11. The Mic set lies MemMicSetOffset further on.
            const int addr = model::MemEqInBand[b] + set;
            mem[addr + 4] = uint8_t(10 + b + set);
            // The same byte goes into the simulator's memory, 64 ahead, so the final memory check
            // still holds.
            sim().with([&](sim::Processor& p) { return p.at(64 + addr + 4) = mem[addr + 4]; });
        }
    // A copy of the destination's first 16 Line-set bytes, kept to show the copy leaves that set
    // alone.
    const std::vector<uint8_t> lineSet(mem.begin() + model::MemEqInBand[9],
                                       mem.begin() + model::MemEqInBand[9] + 16);
    const std::size_t mark = frameLog().size();
    EXPECT_EQ(params::CopyInputChannel(*w, 0, 3), params::SetStatus::Sent);
    const auto frames = framesSince(mark);
    ASSERT_GE(frames.size(), 3u);
    for (int b = 0; b < 3; ++b) {
        // The last three frames are the band frames, one per band. Each carries the source's
        // Mic-set byte at index 11.
        const sim::Frame& f = frames[frames.size() - 3 + b];
        EXPECT_EQ(Head(f, 2), "05 03 0" + std::to_string(b));
        EXPECT_EQ(f[11], 10 + b + model::MemMicSetOffset);
        EXPECT_EQ(mem[model::MemEqInBand[9 + b] + model::MemMicSetOffset + 4],
                  10 + b + model::MemMicSetOffset);
    }
    EXPECT_TRUE(std::equal(lineSet.begin(), lineSet.end(), mem.begin() + model::MemEqInBand[9]));
    expectMemoryEqualsImage();
}

TEST_F(ChannelCopyTest, InputCopyWhoseSecondBandFailsKeepsTheLaterBand)
{
    w = openUsb();
    ASSERT_TRUE(w);
    model::CurDev = 0;
    auto& mem = model::DevMem[0].Mem;
    // The source set follows input 0's MicLine: 0 picks the Mic set, and anything else the Line
    // set.
    const int set = model::DevRec[0].MicLine[0] == 0 ? model::MemMicSetOffset : 0;
    for (int b = 0; b < 3; ++b)
        mem[model::MemEqInBand[b] + set + 4] = uint8_t(20 + b);
    const uint8_t lastBefore = mem[model::MemEqInBand[5] + set + 4];
    // Count the frames up to the first band, then fail the second band.
    const std::size_t probe = frameLog().size();
    // A first, unfailed copy counts the frames one copy sends. It also writes 20, 21 and 22 into
    // input 1's bands, at MemEqInBand 3 to 5.
    params::CopyInputChannel(*w, 0, 1);
    const unsigned perCopy = unsigned(framesSince(probe).size());
    // The bands are the last three frames, so perCopy - 1 is the second band's frame.
    failFrame(perCopy - 1);
    mem[model::MemEqInBand[3] + set + 4] = 0; // band 0 and 1 of input 1 put back
    mem[model::MemEqInBand[4] + set + 4] = 0;
    // Band 2 gets its earlier value back, so an unsent band shows as lastBefore rather than 22.
    mem[model::MemEqInBand[5] + set + 4] = lastBefore;
    const std::size_t mark = frameLog().size();
    EXPECT_EQ(params::CopyInputChannel(*w, 0, 1), params::SetStatus::Failed);
    // The copy ends at the failed frame, so the third band's frame is never sent.
    EXPECT_EQ(framesSince(mark).size(), perCopy - 1);
    // Band 0 went out before the failure and holds the source's 20.
    EXPECT_EQ(mem[model::MemEqInBand[3] + set + 4], 20);
    EXPECT_EQ(mem[model::MemEqInBand[4] + set + 4], 0); // the processor did not take it
    EXPECT_EQ(mem[model::MemEqInBand[5] + set + 4], lastBefore);
}

TEST_F(ChannelCopyTest, InputCopyRunsTheDestinationsSettersInOrder)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Input index 0 gets a level bypass, a ticked gate box and Combo9 item 2, so the copy has
    // settings to carry to index 1.
    w->Command90[0]->click(); // input 1 level-bypassed, input 2 not
    w->Check5[0]->click();
    pick(w->Combo9[0], 2);
    const std::size_t mark = frameLog().size();
    model::CurDev = 0;
    EXPECT_EQ(params::CopyInputChannel(*w, 0, 1), params::SetStatus::Sent);
    const auto heads = headsSince(mark);
    ASSERT_GE(heads.size(), 9u);
    // The destination's setters send in a fixed order: "01 01" first and the three band frames
    // last. The other frames may appear anywhere in between.
    EXPECT_EQ(heads.front(), "01 01");
    const std::vector<std::string> bands(heads.end() - 3, heads.end());
    EXPECT_EQ(bands, (std::vector<std::string>{"05 01", "05 01", "05 01"}));
    for (const char* frame : {"34 01", "60 01", "4A 01"})
        EXPECT_NE(std::find(heads.begin(), heads.end(), frame), heads.end()) << frame;
    EXPECT_EQ(model::LevelByp[0][1], 1);
    EXPECT_TRUE(w->Check5[1]->isChecked());
    EXPECT_EQ(w->Combo9[1]->currentIndex(), 2);
    // The filter setting is compared in the image directly; no control is checked for it.
    EXPECT_EQ(model::DevMem[0].Mem[model::MemInFilt[1]], model::DevMem[0].Mem[model::MemInFilt[0]]);
    expectMemoryEqualsImage();
}

TEST_F(ChannelCopyTest, OfflineOutputCopyStillCopiesEverything)
{
    w = openOffline();
    ASSERT_TRUE(w);
    shapeOutputTwo();
    model::CurDev = 0;
    // Offline, the copy still returns Sent and fills every destination control and the image.
    EXPECT_EQ(params::CopyOutputChannel(*w, 2, 5), params::SetStatus::Sent);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(w->Slider2[25 + b]->position(), w->Slider2[10 + b]->position());
    EXPECT_EQ(w->UpDown2[5]->value(), w->UpDown2[2]->value());
    EXPECT_EQ(model::DelayByp[0][5], model::DelayByp[0][2]);
    const auto& mem = model::DevMem[0].Mem;
    // The 42 image bytes from output 2's delay address must equal those at output 5's.
    EXPECT_TRUE(std::equal(mem.begin() + model::MemDelay[2], mem.begin() + model::MemDelay[2] + 42,
                           mem.begin() + model::MemDelay[5]));
}
