// The meter and status poll: what a meter byte shows, which frames a tick
// sends on each page, the LEDs from the status masks, and the timers of two
// editors.
#include "EditorFixture.h"
#include "editor/MeterPoll.h"
#include "link/Commands.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "ui/controls/Figures.h"

#include <QLabel>
#include <QPalette>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {
// Checks the editor's meter and status poll through the window and the model's shared arrays.
// ReadMeter turns one meter byte into a bar length, a text and a colour. Each tick of Timer1 sends
// a meter frame chosen by the current page, then a status frame; the replies land in MeterLevel
// and the Stat masks, and the labels and LEDs are painted from them. The tests set the page or the
// model flags first, call Timer1_Timer directly and compare the frames logged since a mark. Two
// tests open a second editor to check that only the current one, as set by Form_Activate, polls.
class MeterPollTest : public EditorFixture {};
} // namespace

TEST_F(MeterPollTest, MeterBytesShowAsBarsAndTexts)
{
    struct Case {
        int byte;
        float bar;
        const char* text;
        QColor colour;
    };
    // From byte 32 on, each step adds 0.5 to the bar and 0.5 dB to the text: 119 is 87 steps past
    // 32, so the bar is 4.2 + 43.5 = 47.7 and the text -29.8 + 43.5 = 13.7. Below 32 the text is
    // "<-30" with an invalid colour. From 120 the colour turns red and the bar stays at 49 while
    // the text goes on rising, so 255 gives 14.2 + 135 × 0.5 = 81.7.
    const Case cases[] = {
        {0, 0, "<-30", QColor()},
        {31, 0, "<-30", QColor()},
        {32, 4.2f, "-29.8", QColor(0, 192, 0)},
        {119, 47.7f, "13.7", QColor(0, 192, 0)},
        {120, 49, "14.2", QColor(255, 0, 0)},
        {255, 49, "81.7", QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        const editor::MeterReading r = editor::ReadMeter(c.byte);
        EXPECT_NEAR(r.bar, c.bar, 1e-4) << c.byte;
        EXPECT_EQ(r.text, c.text) << c.byte;
        EXPECT_EQ(r.colour, c.colour) << c.byte;
    }
    // DecimalComma is a model global; once set, the same byte 32 is expected to show a comma in
    // place of the point.
    model::DecimalComma = 1;
    EXPECT_EQ(editor::ReadMeter(32).text, "-29,8");
}

TEST_F(MeterPollTest, EachPageSendsItsMeterFrameThenTheStatus)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const struct {
        int page;
        std::vector<uint8_t> commands;
    } pages[] = {{0, {0x55, 0x12}}, {3, {0x56, 0x12}}, {9, {0x12}}, {10, {0x12}}};
    for (const auto& p : pages) {
        w->SetTab(p.page);
        // The mark is the log length before the tick, so framesSince returns just the frames this
        // tick sent.
        const std::size_t mark = frameLog().size();
        w->Timer1_Timer(0);
        std::vector<uint8_t> sent;
        for (const sim::Frame& f : framesSince(mark))
            sent.push_back(sim::commandOf(f));
        EXPECT_EQ(sent, p.commands) << "page " << p.page;
        // Every tick is expected to leave the timer's interval at 100.
        EXPECT_EQ(w->Timer1.interval(), 100);
    }
    // The output meters went to channels 8..15 and show on any output page.
    w->SetTab(3);
    w->Timer1_Timer(0);
    EXPECT_NE(model::MeterLevel[0][8], 255);
    EXPECT_EQ(w->Label14[8]->text(), editor::ReadMeter(model::MeterLevel[0][8]).text);
    EXPECT_FALSE(w->Label14[15]->text().isEmpty());
}

TEST_F(MeterPollTest, StatusMasksLightTheLeds)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // Offline: the sender sends nothing and the reply reads zero.
    model::DevRec[0].MicLine[0] = 0; // the load took Line for every input from the program
    model::DevRec[0].MicLine[1] = 1;
    model::DevRec[0].FbkOn[2] = 1;
    model::PhantomFlag[0] = 1;
    // The offline reply reads zero, so every status bit is off; the LEDs checked here come from
    // the record and flag values set above and from those zero masks.
    w->SetTab(0);
    w->Timer1_Timer(0);
    EXPECT_EQ(w->Shape8[0]->colour(), ui::LedRed); // input off
    EXPECT_EQ(w->Shape6[0]->colour(), ui::LedGrey);
    // Shape5[2] follows FbkOn[2], and Shape1 below follows PhantomFlag[0].
    EXPECT_EQ(w->Shape5[2]->colour(), ui::LedRed);
    // MicLine splits Shape3 from Shape4: input 1, set to 1, lights Shape3 and greys Shape4, while
    // input 0, set to 0, lights Shape4.
    EXPECT_EQ(w->Shape3[1]->colour(), ui::LedRed);
    EXPECT_EQ(w->Shape4[1]->colour(), ui::LedGrey);
    EXPECT_EQ(w->Shape4[0]->colour(), ui::LedRed);
    EXPECT_EQ(w->Shape1->colour(), ui::LedRed);
    // A meter byte of zero shows "<-30".
    EXPECT_EQ(w->Label14[0]->text(), "<-30");
}

TEST_F(MeterPollTest, MeterTextsTakeTheirLevelsColourAndGoBackToTheDefault)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // Bytes below 32 carry no colour, so the labels go back to the palette's ButtonText colour and
    // do not keep the last level's colour.
    const QColor plain = QPalette().color(QPalette::ButtonText);
    const auto colours = [&](int x) {
        return std::pair(w->Label14[x]->palette().color(QPalette::WindowText),
                         w->Label15[x]->palette().color(QPalette::WindowText));
    };
    // The order red, green, plain, red, plain checks each change away from the previous colour,
    // including the way back from red to the default.
    for (const auto& [byte, colour] :
         {std::pair(120, QColor(255, 0, 0)), std::pair(60, QColor(0, 192, 0)), std::pair(0, plain),
          std::pair(200, QColor(255, 0, 0)), std::pair(10, plain)}) {
        model::MeterLevel[0][3] = uint8_t(byte);
        w->PrintVumeterIndB(0, 3);
        // Label14 and Label15 of the same channel are expected to share one colour.
        EXPECT_EQ(colours(3), std::pair(colour, colour)) << byte;
    }
}

TEST_F(MeterPollTest, StatusRepliesLightTheLedsOfAConnectedProcessor)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    for (int n = 0; n < 40; ++n) // the simulator's masks move with its ticks
        w->Timer1_Timer(0);
    for (int i = 0; i < 8; ++i) {
        const bool signal = (model::StatSignal[0] >> i) & 1;
        const bool clip = (model::StatClip[0] >> i) & 1;
        // With no signal the LED is grey whatever the clip bit says; with a signal, a set clip bit
        // turns blue to orange.
        EXPECT_EQ(w->Shape6[i]->colour(), !signal ? ui::LedGrey : clip ? ui::LedOrange : ui::LedBlue);
        EXPECT_EQ(w->Shape7[i]->colour(), (model::StatLimit[0] >> i) & 1 ? ui::LedYellow : ui::LedGrey);
        // The input LED is inverse to its bit: a set StatInputOn bit gives grey, a clear one red.
        EXPECT_EQ(w->Shape8[i]->colour(), (model::StatInputOn[0] >> i) & 1 ? ui::LedGrey : ui::LedRed);
    }
}

TEST_F(MeterPollTest, OnlyTheCurrentWindowPollsAndABusyTickIsSkipped)
{
    // b is opened second and becomes the current device, so a is the editor whose timer must stand
    // down.
    editor::FrmCtrl* a = openTcp(0, "127.0.0.2");
    ASSERT_TRUE(a);
    editor::FrmCtrl* b = openOffline(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(model::CurDev, 1);
    std::size_t mark = frameLog().size();
    // A tick on an editor that is not current sends nothing and stops its own timer.
    a->Timer1_Timer(0);
    EXPECT_FALSE(a->Timer1.isActive());
    EXPECT_TRUE(framesSince(mark).empty());
    // Form_Activate makes a the current editor again and restarts its timer.
    a->Form_Activate();
    EXPECT_TRUE(a->Timer1.isActive());
    EXPECT_EQ(model::CurDev, 0);
    // While CtrlBusy is set the tick is skipped with no frame and the interval stays 100; the flag
    // is cleared at once so that it cannot block later steps.
    model::CtrlBusy = true;
    a->Timer1_Timer(0);
    model::CtrlBusy = false;
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(a->Timer1.interval(), 100);
}

TEST_F(MeterPollTest, AProcessorThatFailsOnTheBusLeavesTheOtherEditorPolling)
{
    // Processors with IDs 3 and 9 on one RS-485 bus, in slots 0 and 1.
    QDir(dataDir()).mkpath("ports");
    // The bus is reached through a port file named COM3 in the data directory, matching ComPort 3
    // below.
    bus = sim::PtyBus::rs485({3, 9}, dataPath("ports/COM3").toStdString());
    model::CurConnType = model::ConnRs485;
    model::InitCfg.ComPort = 3;
    for (const auto& [slot, id] : {std::pair(0, 3), std::pair(1, 9)}) {
        // CurRS485ID is set before each slot is added and connected, so slot 0 takes ID 3 and slot
        // 1 takes ID 9.
        model::CurRS485ID = int16_t(id);
        devlink::AddDeviceRecord(slot);
        devlink::ConnectDevice(slot);
        ASSERT_EQ(model::DeviceTable[slot].State, 1);
    }
    // b is opened first and a last, which leaves slot 0 current, so the first tick goes to
    // processor 3.
    editor::FrmCtrl* b = open(1);
    editor::FrmCtrl* a = open(0);
    ASSERT_TRUE(a && b);

    // Processor 3 stops answering: the poll of its editor fails, and the
    // editor closes.
    bus->station(0).addFault(*sim::FaultRule::parse("silent"));
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    a->Timer1_Timer(0);
    ASSERT_EQ(model::DeviceTable[0].State, 0);
    // qWait(0) runs the pending events, so the close can take effect before isOpen is checked.
    QTest::qWait(0);
    EXPECT_FALSE(a->isOpen());

    // The other processor's editor comes to the front and its poll goes on.
    b->Form_Activate();
    b->SetTab(0);
    const std::size_t mark = frameLog().size();
    // Filling the levels with 255 lets the checks below tell a fresh reply from stale levels.
    model::MeterLevel[1].fill(255);
    b->Timer1_Timer(1);
    std::vector<std::pair<int, int>> sent; // address, command
    for (const sim::Frame& f : framesSince(mark))
        sent.emplace_back(sim::addressOf(f), sim::commandOf(f));
    // Both frames go to bus address 9; nothing more is sent to the silent processor 3.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{9, devlink::CmdInMeters}, {9, devlink::CmdStatus}}));
    EXPECT_NE(model::MeterLevel[1][0], 255);
    EXPECT_EQ(b->Label14[0]->text(), editor::ReadMeter(model::MeterLevel[1][0]).text);
    // Only the single failure message was shown.
    EXPECT_EQ(messages->messages().size(), 1u);
}
