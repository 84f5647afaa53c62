// The routing page driven through the real window against the simulated
// processor: crosspoint boxes, the output selector, mix levels by slider and
// by typed text, "Reset" (with live crosspoints, and stopping at a failed
// exchange) and the program apply's crosspoint steps.
#include "DynamicsFixture.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "ui/controls/Figures.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

constexpr int MixByte(int o, int i)
{
    return 8 + 52 * o + i;
}

class RoutingTest : public DynamicsFixture {
protected:
    bool lineShown(editor::FrmCtrl* w, int k)
    {
        return w->Line1000[k]->isVisibleTo(w->Line1000[k]->parentWidget());
    }
};

} // namespace

TEST_F(RoutingTest, TickingACrosspointSendsItAndShowsItsOutput)
{
    editor::FrmCtrl* w = openTcp(3, "127.0.0.5");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option2[0]->isChecked());
    // The selector and the levels share the panel of the selected output.
    auto* panel = qobject_cast<QGroupBox*>(w->Option2[0]->parentWidget()->parentWidget());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), "Editing mix routing ");
    EXPECT_EQ(w->Slider3[0]->parentWidget()->parentWidget(), panel);
    const std::size_t mark = frameLog().size();
    find<QCheckBox>(w, "Check9_43")->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 03 08 0D 00 00 00 00 00 03 1E F7"});
    EXPECT_EQ(model::DevMem[3].Mem[271], 30);
    EXPECT_TRUE(w->Option2[5]->isChecked());
    EXPECT_FALSE(w->Option2[0]->isChecked());
    EXPECT_TRUE(lineShown(w, 43));
    EXPECT_EQ(w->Text3[3]->text(), "0dB");
    // Off again keeps the level; the line goes.
    find<QCheckBox>(w, "Check9_43")->click();
    EXPECT_EQ(model::DevMem[3].Mem[271], 158);
    EXPECT_FALSE(lineShown(w, 43));
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage(3);
}

TEST_F(RoutingTest, MixLevelsOfTheSelectedOutput)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    find<QRadioButton>(w, "Option2_3")->click();
    EXPECT_TRUE(w->Option2[3]->isChecked());
    std::size_t mark = frameLog().size();
    typeAndEnter(find<ui::NumBox>(w, "Text3_1"), "-12dB");
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 08 0B 00 00 00 00 00 01 92 F7"});
    EXPECT_EQ(model::DevMem[0].Mem[165], 146);
    EXPECT_EQ(w->Text3[1]->text(), "-12dB");
    EXPECT_EQ(w->Slider3[1]->position(), 12);

    // The slider of input 3 on output 4: Data0 = 11, Data6 = 2; the box of
    // crosspoint 26 is ticked, so the byte goes out on.
    find<QCheckBox>(w, "Check9_26")->click();
    mark = frameLog().size();
    QTest::keyClick(w->Slider3[2], Qt::Key_Down);
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 08 0B 00 00 00 00 00 02 1D F7"});
    EXPECT_EQ(model::DevMem[0].Mem[MixByte(3, 2)], 29);
    EXPECT_EQ(w->Text3[2]->text(), "-1dB");

    struct Case {
        const char* typed;
        const char* shown;
        int position;
    };
    const Case cases[] = {{"5", "0dB", 0},     {"-45", "-30dB", 30}, {"-6.4", "-6dB", 6},
                          {"-6dB", "-6dB", 6}, {"-0.5", "0dB", 0},   {"-1.5", "-2dB", 2}};
    for (const Case& c : cases) {
        typeAndEnter(w->Text3[4], c.typed);
        EXPECT_EQ(w->Text3[4]->text(), c.shown) << c.typed;
        EXPECT_EQ(w->Slider3[4]->position(), c.position) << c.typed;
        EXPECT_EQ(model::DevMem[0].Mem[MixByte(3, 4)], 128 + 30 - c.position) << c.typed;
    }
    // A text that is no number takes the error path and sends nothing.
    mark = frameLog().size();
    messages->expect("  Incorrect value", "Warning");
    typeAndEnter(w->Text3[4], "-");
    messages->expect("  Incorrect value", "Warning");
    w->Text3[4]->TypeKey('.');
    EXPECT_TRUE(w->Text3[4]->text().endsWith('.'));
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

TEST_F(RoutingTest, SelectingAnOutputShowsItsStoredLevelsBounded)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        p.at(64 + MixByte(0, 1)) = 127;      // on, level bits 127
        p.at(64 + MixByte(0, 2)) = 128 + 10; // off at -20 dB
        p.at(64 + MixByte(5, 6)) = 128 + 31; // off, level bits 31
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option2[0]->isChecked());
    EXPECT_TRUE(w->Check9[1]->isChecked());
    EXPECT_FALSE(w->Check9[2]->isChecked());
    EXPECT_EQ(w->Slider3[1]->position(), 0);
    EXPECT_EQ(w->Text3[1]->text(), "0dB");
    EXPECT_EQ(w->Slider3[2]->position(), 20);
    EXPECT_EQ(w->Text3[2]->text(), "-20dB");
    EXPECT_TRUE(lineShown(w, 1));
    EXPECT_FALSE(lineShown(w, 2));
    const std::size_t mark = frameLog().size();
    find<QRadioButton>(w, "Option2_5")->click();
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(w->Text3[6]->text(), "0dB");
    // The image keeps the bytes, and the apply sent them as they were.
    EXPECT_EQ(model::DevMem[0].Mem[MixByte(0, 1)], 127);
    EXPECT_EQ(model::DevMem[0].Mem[MixByte(5, 6)], 159);
    expectMemoryEqualsImage();
}

TEST_F(RoutingTest, ResetSwitchesEveryCrosspointOffWithoutALiveFrameAtZeroDb)
{
    // Output 2 is fed by input 1 at -20 dB; output 2 is the one on show.
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) { p.at(64 + MixByte(1, 0)) = 10; });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    find<QRadioButton>(w, "Option2_1")->click();
    EXPECT_EQ(w->Text3[0]->text(), "-20dB");

    std::size_t mark = frameLog().size();
    messages->expect("Reset all routing, are you sure ? ", "Reset outputs routing ", ui::MsgAnswer::No);
    find<QPushButton>(w, "Command4")->click();
    EXPECT_TRUE(framesSince(mark).empty());

    messages->expect("Reset all routing, are you sure ? ", "Reset outputs routing ", ui::MsgAnswer::Yes);
    find<QPushButton>(w, "Command4")->click();
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 128u);
    const model::DevImage before = model::DevMem[0];
    for (int k = 0; k < 64; ++k) {
        const int o = k / 8, i = k % 8;
        const sim::Frame& off = frames[size_t(2 * k)];
        const sim::Frame& level = frames[size_t(2 * k + 1)];
        EXPECT_EQ(off[3], 0x08);
        EXPECT_EQ(off[4], 8 + o);
        EXPECT_EQ(off[10], i);
        // The first frame of each crosspoint keeps its old level, switched off.
        const int oldLevel = k == 8 ? 10 : 30;
        EXPECT_EQ(off[11], 128 + oldLevel) << k;
        EXPECT_EQ(level[11], 158) << k;
        EXPECT_EQ(before.Mem[MixByte(o, i)], 158);
        EXPECT_FALSE(w->Check9[k]->isChecked());
        EXPECT_FALSE(lineShown(w, k));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w->Slider3[i]->position(), 0);
        EXPECT_EQ(w->Text3[i]->text(), "0dB");
    }
    EXPECT_TRUE(w->Option2[1]->isChecked());
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage();
}

namespace {

class RoutingResetFailureTest : public RoutingTest, public testing::WithParamInterface<bool> {};

} // namespace

TEST_P(RoutingResetFailureTest, ResetStopsAtTheFailedExchangeOnEitherLink)
{
    const bool serial = GetParam();
    editor::FrmCtrl* w = serial ? openUsb() : openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    sim().addFault(DropAt(sim().framesReceived() + 5));
    messages->expect("Reset all routing, are you sure ? ", "Reset outputs routing ", ui::MsgAnswer::Yes);
    if (serial)
        messages->expect(" The system will be close the communication with this device",
                         "Communication problem");
    else
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    find<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(framesSince(mark).size(), 5u); // nothing after the failed frame
    EXPECT_EQ(model::CommError, !serial);
    // Crosspoints 0 and 1 are reset, crosspoint 2's first frame failed, and
    // the live crosspoint 9 was never reached.
    EXPECT_EQ(model::DevMem[0].Mem[MixByte(0, 0)], 158);
    EXPECT_FALSE(w->Check9[0]->isChecked());
    EXPECT_EQ(model::DevMem[0].Mem[MixByte(1, 1)], 30);
    EXPECT_TRUE(w->Check9[9]->isChecked());
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_EQ(messages->messages().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, RoutingResetFailureTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Usb" : "Tcp"; });

// Pictures of the routing and overview pages for a person to look at, when
// VELMORA_SHOTS names a folder.
TEST_F(RoutingTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    for (const char* name : {"Check9_8", "Check9_43", "Check9_20"})
        find<QCheckBox>(w, name)->click();
    typeAndEnter(w->Text3[4], "-12");
    QTest::keyClick(w->Slider3[2], Qt::Key_PageDown);
    w->Check7->click();
    w->Check8[0]->click();
    w->Check8[5]->click();
    QDir().mkpath(folder);
    w->SetTab(9);
    EXPECT_TRUE(w->grab().save(folder + "/routing-page.png"));
    w->SetTab(10);
    EXPECT_TRUE(w->grab().save(folder + "/overview-page.png"));
}
