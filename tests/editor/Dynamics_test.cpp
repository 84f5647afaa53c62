// The compressor and limiter controls of the output pages driven through the
// real window against the simulated processor: typed values and their frames,
// the bypass copied onto the output link group, a serial failure, and the
// program apply of bytes beyond their tables.
#include "DynamicsFixture.h"
#include "Processor.h"
#include "model/DevImage.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "params/SliderIndex.h"
#include "params/gui/DynamicsGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QLabel>
#include <QTest>
#include <QTextLayout>

using namespace testing_support;

namespace {

// Named only to group the window tests below.
class DynamicsTest : public DynamicsFixture {};

// The lines of a word-wrapped label's text as it lays them out, centred, in
// its parent's pixels.
std::vector<QRectF> DrawnLines(const QLabel* label)
{
    // The label's own text and font are laid out again here, with word wrap, to find where each
    // line would be drawn.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QRectF> lines;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Lines break at the label's width, and the natural width is read only after that width is
        // set.
        line.setLineWidth(label->width());
        line.setPosition(QPointF(0, y));
        const qreal w = line.naturalTextWidth();
        // Each line is centred in the label: a 40-pixel line in a 60-pixel label starts 10 pixels
        // in. Lines stack from the label's top in its parent's pixels.
        lines.emplace_back(label->x() + (label->width() - w) / 2, label->y() + y, w, line.height());
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The page and the window show the byte a parameter's table entry names; its
// pure core must store that byte and no other of the output's blocks.
TEST(DynamicsParamsTest, EachCoreStoresTheByteItsEntryNames)
{
    // For every table entry, index 3 is stored for output 5 into an image filled with EE.
    for (const params::DynamicsParam& p : params::DynamicsParams()) {
        model::DevImage image;
        image.Mem.fill(0xEE);
        const model::DevImage before = image;
        p.store(image, 5, 3);
        const size_t at = size_t(params::BlockStart(p.section, 5) + p.offset);
        // The byte at the block's start plus the entry's offset must hold the index for 3 within
        // the entry's maximum.
        EXPECT_EQ(image.Mem[at], params::IndexOf(3, p.maximum)) << p.words;
        // That byte is put back to EE, so any other changed byte makes the whole image differ from
        // the copy.
        image.Mem[at] = 0xEE;
        EXPECT_TRUE(image.Mem == before.Mem) << p.words << ": another byte changed";
        EXPECT_LT(p.offset, params::BlockLength(p.section)) << p.words;
    }
}

TEST_F(DynamicsTest, TypedThresholdAndAttackSendTheirBlocks)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    std::size_t mark = frameLog().size();
    auto* box = find<ui::NumBox>(w, "Text400_0");
    ASSERT_EQ(box, w->Text400[0]);
    typeAndEnter(box, "3.25");
    // Command 03 is the compressor, and byte 4 (08) is output index 0. The threshold index B9
    // (185) is also image byte 50.
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 03 08 00 00 B9 00 00 0A 05 F7"});
    EXPECT_EQ(w->Slider400[0]->position(), 55);
    EXPECT_EQ(model::DevMem[0].Mem[50], 185);
    // 3.25 is snapped to the nearest threshold step, 3.2, at slider position 55.
    EXPECT_EQ(box->text(), "3.2");
    EXPECT_EQ(w->Label100[230]->toolTip(), "Threshold=3.2dBu - Ratio=1:1");

    mark = frameLog().size();
    typeAndEnter(find<ui::NumBox>(w, "Text11_1"), "35");
    // Command 07 is the limiter. The attack 35 is held to 30, at slider position 12.
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 07 09 00 00 00 00 11 1D F0 F7"});
    EXPECT_EQ(w->Text11[1]->text(), "30");
    EXPECT_EQ(w->Slider6[1]->position(), 12);
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage();
}

TEST_F(DynamicsTest, TypedEntriesAreLimitedAndSnapped)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        int position;
    };
    // Examples: threshold 20 and −40 are held to 14.2 (position 0) and −33.8 (position 240). A
    // ratio of 40 becomes 32:1, 0 becomes 1:1, and 2.5 becomes 2:1. Knee 150 and −5 are held to
    // 100 and 0. Attack 1000 becomes 200 and 0 becomes 5.
    const Case cases[] = {
        {"Text400_2", "20", "14.2", 0}, {"Text400_2", "-40", "-33.8", 240}, {"Text400_2", "3.31", "3.4", 54},
        {"Text9_2", "0", "0", 71},      {"Text401_2", "4:1", "4:1", 28},    {"Text401_2", "40", "32:1", 0},
        {"Text401_2", "0", "1:1", 31},  {"Text401_2", "2.5", "2:1", 30},    {"Text402_2", "150", "100", 0},
        {"Text402_2", "-5", "0", 100},  {"Text402_2", "37.5", "38", 62},    {"Text404_2", "1000", "200", 0},
        {"Text404_2", "0", "5", 29},    {"Text403_2", "0.44", "0.4", 26},   {"Text10_2", "5", "3.0", 0},
    };
    const std::size_t mark = frameLog().size();
    for (const Case& c : cases) {
        auto* box = find<ui::NumBox>(w, c.box);
        ASSERT_TRUE(box) << c.box;
        typeAndEnter(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << c.box << " " << c.typed;
        // Text400 to Text404 pair with Slider400 to Slider404, Text9 with Slider4, and the
        // remaining box, Text10, with Slider5.
        const QString slider = QString(c.box).startsWith("Text40")  ? QString(c.box).replace("Text", "Slider")
                               : QString(c.box).startsWith("Text9") ? QString("Slider4_2")
                                                                    : QString("Slider5_2");
        EXPECT_EQ(w->findChild<ui::Slider*>(slider)->position(), c.position) << c.box << " " << c.typed;
    }
    // Every Enter sends exactly one frame, even when the value was held or snapped.
    EXPECT_EQ(framesSince(mark).size(), std::size(cases)); // one frame per Enter
    // A letter in the ratio box stays after the message; Enter on ":1" changes nothing.
    messages->expect("  Incorrect value", "Warning");
    w->Text401[2]->clear();
    // ":" and "1" are accepted as keys, but Enter on ":1" is refused with the message, keeping the
    // text and sending nothing.
    QTest::keyClick(w->Text401[2], Qt::Key_Colon);
    EXPECT_EQ(w->Text401[2]->text(), ":");
    QTest::keyClick(w->Text401[2], Qt::Key_1);
    messages->expect("  Incorrect value", "Warning");
    QTest::keyClick(w->Text401[2], Qt::Key_Return);
    EXPECT_EQ(w->Text401[2]->text(), ":1");
    // A "." in the knee box gives the message and a "?".
    messages->expect("  Incorrect value", "Warning");
    w->Text402[2]->clear();
    QTest::keyClick(w->Text402[2], Qt::Key_Period);
    EXPECT_EQ(w->Text402[2]->text(), "?");
    EXPECT_EQ(framesSince(mark).size(), std::size(cases));
    expectMemoryEqualsImage();
}

TEST_F(DynamicsTest, BypassOfALinkedOutputReachesTheOtherAsOneFrame)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // Indices 1 and 4 are linked, so every value typed on index 1 is copied to index 4.
    model::OutLinked[0][1] = 1;
    model::OutLinked[0][4] = 1;
    typeAndEnter(w->Text400[1], "0");
    typeAndEnter(w->Text401[1], "4");
    typeAndEnter(w->Text402[1], "50");
    typeAndEnter(w->Text403[1], "1.3");
    typeAndEnter(w->Text404[1], "20");
    EXPECT_EQ(w->Text404[4]->text(), "20"); // each change reached output 5 already
    const std::size_t mark = frameLog().size();
    w->Command5[1]->click();
    // One frame per output: byte 4 is 09 and then 0C. Byte 6, the bypass mask, goes 02 (bit 1) and
    // then 12 (bits 1 and 4), and each frame carries all five compressor values.
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 03 09 00 02 A9 03 32 0C 0F F7",
                                                        "F0 46 00 03 0C 00 12 A9 03 32 0C 0F F7"}));
    EXPECT_TRUE(w->Command5[1]->showsBypassed());
    EXPECT_TRUE(w->Command5[4]->showsBypassed());
    EXPECT_EQ(model::CmpByp[0][4], 1);
    EXPECT_EQ(w->Slider400[4]->position(), 71);
    EXPECT_EQ(w->Text401[4]->text(), "4:1");
    EXPECT_EQ(w->Label100[234]->toolTip(), "Threshold=0dBu - Ratio=4:1");
    expectMemoryEqualsImage();
}

TEST_F(DynamicsTest, KneeSliderPausesAndLimiterLinksCopyEveryValue)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::OutLinked[0][0] = 1;
    model::OutLinked[0][6] = 1;
    std::size_t mark = frameLog().size();
    const std::size_t pausesBefore = pauses->pauses().size();
    // One key step on the knee slider sends a frame and records a 20 pause. The frame goes to
    // output 0 (08) and the copy to linked index 6 (0E).
    QTest::keyClick(w->Slider402[0], Qt::Key_Up);
    EXPECT_EQ(w->Text402[0]->text(), "1");
    EXPECT_EQ(pauses->pauses().size(), pausesBefore + 1);
    EXPECT_EQ(pauses->pauses().back(), 20);
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 03 08 00 00 F0 00 01 0A 05 F7",
                                                        "F0 46 00 03 0E 00 00 F0 00 01 0A 05 F7"}));
    mark = frameLog().size();
    w->Command7[6]->click();
    typeAndEnter(w->Text10[6], "0.5");
    // The limiter bypass goes to index 6 (mask 40), then its copy to index 0 (mask 41). The
    // release then goes to both in the same order, with byte 10 changing from 1D to 04.
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 07 0E 00 00 00 40 05 1D F0 F7",
                                                        "F0 46 00 07 08 00 00 00 41 05 1D F0 F7",
                                                        "F0 46 00 07 0E 00 00 00 41 05 04 F0 F7",
                                                        "F0 46 00 07 08 00 00 00 41 05 04 F0 F7"}));
    EXPECT_TRUE(w->Command7[0]->showsBypassed());
    EXPECT_EQ(w->Text10[0]->text(), "0.5");
    EXPECT_EQ(w->Label100[256]->toolTip(), "14.2 dBu");
    expectMemoryEqualsImage();
}

TEST_F(DynamicsTest, ASerialFailureSkipsTheLinkCopy)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][5] = 1;
    const std::size_t mark = frameLog().size();
    // The drop hits the slider's own frame, so only one frame is sent and the copy to index 5
    // never happens.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    QTest::keyClick(w->Slider4[2], Qt::Key_Down);
    EXPECT_FALSE(model::CommError); // a serial failure never sets it
    EXPECT_EQ(framesSince(mark).size(), 1u);
    EXPECT_EQ(w->Slider4[5]->position(), 0); // the linked output kept its value
    // Limiter threshold bytes sit at 57 + 52 × o. Index 2's byte moved to 239, while linked index
    // 5 keeps 240.
    EXPECT_EQ(model::DevMem[0].Mem[57 + 52 * 5], 240);
    EXPECT_EQ(model::DevMem[0].Mem[57 + 52 * 2], 239);
    EXPECT_EQ(w->Label100[252]->toolTip(), "14.2 dBu");
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    // Zero-time waiting runs the queued events, and delivering the deferred deletes lets the
    // window's closing be observed.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
}

TEST_F(DynamicsTest, ApplyShowsBytesBeyondTheirTablesBoundedAndKeepsThem)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        // Program bytes sit 64 past the simulator's start, so these addresses are image addresses
        // 50, 103 and 211.
        p.at(64 + 50) = 250;          // compressor threshold of output 1
        p.at(64 + 50 + 52 + 1) = 40;  // ratio of output 2
        p.at(64 + 55 + 52 * 3) = 200; // limiter attack of output 4
        // Bits 0 and 7 of byte 451 bypass the compressors of indices 0 and 7. Bit 2 of byte 452
        // bypasses index 2's limiter.
        p.at(64 + 451) = 0x81;        // compressors of outputs 1 and 8 bypassed
        p.at(64 + 452) = 0x04;
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    // Bytes beyond their tables put the slider at position 0 and show the table's end value, while
    // the image keeps 250, 40 and 200.
    EXPECT_EQ(w->Slider400[0]->position(), 0);
    EXPECT_EQ(w->Text400[0]->text(), "14.2");
    EXPECT_EQ(w->Slider401[1]->position(), 0);
    EXPECT_EQ(w->Text401[1]->text(), "32:1");
    EXPECT_EQ(w->Slider6[3]->position(), 0);
    EXPECT_EQ(w->Text11[3]->text(), "200");
    EXPECT_EQ(model::DevMem[0].Mem[50], 250);
    EXPECT_EQ(model::DevMem[0].Mem[103], 40);
    EXPECT_EQ(model::DevMem[0].Mem[211], 200);
    EXPECT_TRUE(w->Command5[0]->showsBypassed());
    EXPECT_TRUE(w->Command5[7]->showsBypassed());
    EXPECT_FALSE(w->Command5[1]->showsBypassed());
    EXPECT_TRUE(w->Command7[2]->showsBypassed());
    EXPECT_EQ(model::CmpByp[0][7], 1);
    EXPECT_EQ(model::LimByp[0][2], 1);
    // Outputs the bytes didn't touch still show their defaults.
    EXPECT_EQ(w->Text404[5]->text(), "10");
    EXPECT_EQ(w->Text10[5]->text(), "3.0");
}

// Under every slider of both frames, left to right in the frame's order, its
// caption, whole: each wrapped line fits its label and the frame, stays clear
// of the neighbouring caption's line beside it, and of the frame's buttons.
TEST_F(DynamicsTest, EverySliderHasItsCaptionUnderIt)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // All 8 outputs are checked, each with its compressor frame of five sliders and its limiter
    // frame of three, in left-to-right order.
    for (int o = 0; o < 8; ++o) {
        const std::vector<std::pair<ui::Slider*, QString>> frames[2] = {
            {{w->Slider400[o], "Threshold [dBu]"},
             {w->Slider401[o], "Ratio [In:Out]"},
             {w->Slider402[o], "S/H Knee [%]"},
             {w->Slider403[o], "Release [sec.]"},
             {w->Slider404[o], "Attack [ms]"}},
            {{w->Slider4[o], "Threshold [dBu]"},
             {w->Slider5[o], "Release [sec.]"},
             {w->Slider6[o], "Attack [ms]"}},
        };
        const QWidget* buttons[2] = {w->Command5[o], w->Command7[o]};
        for (int f = 0; f < 2; ++f) {
            std::vector<QRectF> previous; // the lines of the caption to the left
            for (const auto& [slider, text] : frames[f]) {
                const std::string what = text.toStdString();
                const QRect s = slider->geometry();
                const QWidget* frame = slider->parentWidget();
                QLabel* caption = nullptr;
                // The caption is the direct child label that starts at or below the slider's
                // bottom and spans its centre. Of those, the highest one is taken.
                for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                    const QRect r = l->geometry();
                    if (r.top() >= s.bottom() && r.left() <= s.center().x() && r.right() >= s.center().x() &&
                        (!caption || r.top() < caption->y()))
                        caption = l;
                }
                ASSERT_TRUE(caption) << what;
                EXPECT_EQ(caption->text(), text);
                const std::vector<QRectF> lines = DrawnLines(caption);
                ASSERT_FALSE(lines.empty()) << what;
                // One pixel of slack is allowed where the last drawn line meets the label's
                // bottom.
                EXPECT_LE(lines.back().bottom(), caption->geometry().bottom() + 1) << what;
                EXPECT_LT(caption->geometry().bottom(), buttons[f]->geometry().top()) << what;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    EXPECT_LE(lines[k].width(), caption->width()) << what;
                    // Each line must be centred under the slider within 1.5 pixels. Lines must
                    // also keep 2 pixels from the frame's left edge and 3 from its right.
                    EXPECT_NEAR(lines[k].center().x(), s.center().x(), 1.5) << what;
                    EXPECT_GE(lines[k].left(), 2) << what;
                    EXPECT_LE(lines[k].right(), frame->width() - 3) << what;
                    // Only lines with the same index are compared, because those sit side by side.
                    // The left caption's line must end at least 3 pixels before this one starts.
                    if (k < previous.size()) {
                        EXPECT_GE(lines[k].left() - previous[k].right(), 3) << what << " line " << k;
                    }
                }
                // The comparison lines start empty for each frame, so the first slider of each
                // frame has no caption to its left.
                previous = lines;
            }
        }
    }
}
