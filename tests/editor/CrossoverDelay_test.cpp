// The crossover and delay controls driven through the real window against the
// simulated processor: exact frames, the image bytes and the processor's
// memory, the texts in both delay units, the curves the graph draws from,
// the decorations that wait for a real success, and the program apply.
#include "EditorFixture.h"
#include "editor/ProgramApply.h"
#include "eq/CrossoverCurves.h"
#include "eq/CurveStore.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/UpDown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cmath>

using namespace testing_support;

namespace {

// Helpers shared by the crossover and delay tests: a tab-away that doesn't move focus, a delay
// placed so that only its last move counts as the user's, a USB window with a linked delay already
// set, a one-frame serial drop, and access to the simulated program bytes and the graph curves.
class CrossoverDelayTest : public EditorFixture {
protected:
    void leaveByTab(QWidget* box)
    {
        // A focus-out with the Tab reason is sent straight to the box, so it reacts as when a user
        // tabs away, without any other widget taking focus.
        QFocusEvent byTab(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &byTab);
    }

    // Output o's delay set to ms and fine, the last move a user's step of the
    // coarse up-down, which runs the setter.
    void stepDelayTo(editor::FrmCtrl* w, int o, int ms, int fine)
    {
        {
            // Both values are placed while Updating is set. Only the StepBy after this scope is
            // the user's move that reaches the setter.
            const model::FlagGuard updating(model::Updating, true);
            w->UpDown1[o]->setValue(fine);
            // The coarse value starts one step short of ms, so a single step lands on it. For ms
            // 10 it is set to 9 and stepped +1. For ms 0 it is set to 1 and stepped −1.
            w->UpDown2[o]->setValue(ms > 0 ? ms - 1 : 1);
        }
        w->UpDown2[o]->StepBy(ms > 0 ? 1 : -1);
    }

    // A USB processor whose output 4 delays 1.499 ms in the time unit; output
    // 5 is linked with it and follows each successful delay change.
    editor::FrmCtrl* openUsbWithDelay()
    {
        editor::FrmCtrl* w = openUsb();
        if (!w)
            return nullptr;
        // Option 0 is the time unit. Typing in metres would store a different delay.
        w->Option1[0]->click(); // the simulated processor starts in metres
        // Indices 4 and 5 are both marked linked, so each successful change to one is copied to
        // the other.
        model::OutLinked[0][4] = 1;
        model::OutLinked[0][5] = 1;
        // "1.499" is stored as 1 ms and 24 fine steps, so DelaySamples for index 4 becomes 48 × 1
        // + 24 = 72, the value the failure tests expect to stay.
        typeAndEnter(w->Text2[4], "1.499");
        return w;
    }

    // The next frame is never answered on the serial line.
    void failNextFrame()
    {
        // The drop is placed at the next frame the simulator counts, so it hits the first frame
        // the test's action sends. The communication-problem box that follows is registered as
        // expected.
        sim().addFault(DropAt(sim().framesReceived() + 1));
        messages->expect(" The system will be close the communication with this device",
                         "Communication problem");
    }

    // The processor's working program byte that mirrors Mem(a).
    static std::uint8_t& program(sim::Processor& p, int a) { return p.at(sim::addr::Program + a); }

    // Slot 0 is used unless a slot is given.
    const eq::SlotCurves& curves(int slot = 0) { return eq::SlotGraph(slot); }
};

} // namespace

// Combo2[5] is the low-pass of output index 2: its image bytes start at 47 + 52 × 2 = 151
// (frequency high, frequency low, type).
TEST_F(CrossoverDelayTest, SlopeChosenStoresTheNearestHertzAndKeepsTheFraction)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    auto* list = find<QComboBox>(w, "Combo2_5");
    ASSERT_EQ(list, w->Combo2[5]);
    std::size_t mark = frameLog().size();
    w->Text8[5]->setText("1001.5");
    pick(list, 7);
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    // Byte 3 (04) is the crossover command, byte 4 is 8 plus the output index (0A), and byte 5 is
    // 01 for the low-pass. Then come 1002 as 03 EA and type 7.
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 04 0A 01 00 00 00 03 EA 07 F7");
    const auto& mem = model::DevMem[0].Mem;
    EXPECT_EQ(mem[151], 3);
    EXPECT_EQ(mem[152], 234);
    EXPECT_EQ(mem[153], 7);
    // The record keeps the typed 1001.5, while memory and the frame carry the rounded 1002.
    EXPECT_EQ(model::DevRec[0].XoFreq[5], 1001.5);
    // Label100 210 plus the output index carries the crossover summary. The high-pass side still
    // shows its untouched default.
    EXPECT_EQ(w->Label100[212]->toolTip(), "HP: 20 Hz,    Bypass -- LP: 1001.5 Hz, LRiley -24dB");
    // The graph's curve is the filter at the typed frequency, fraction and all.
    for (int i : {0, 300, 575}) {
        // A new counter is made for each point, so no point's result depends on an earlier one.
        eq::HalfTurnCounter turns;
        // The expected point is computed with type 7 at exactly 1001.5 Hz, not at the stored 1002,
        // proving the graph draws from the record's fraction.
        const auto p = eq::CrossoverPoint(7, false, 1001.5, eq::GridFrequency(i), turns, true);
        EXPECT_NEAR(curves().XoMag[5][i], p->mag, 1e-9) << i;
    }
    // At grid point 575 the new low-pass must pull output index 2's total below −70, so the total
    // is rebuilt from the new filter.
    EXPECT_LT(curves().OutTotalMag[2][575], -70);
    expectMemoryEqualsImage();

    mark = frameLog().size();
    // 1000.5 sits halfway between 1000 and 1001 and is stored as 1000 (03 E8), while 1001.5 went
    // up to 1002: halves round to the even neighbour.
    w->Text8[5]->setText("1000.5"); // a half goes to the even neighbour
    pick(list, 7);
    frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 04 0A 01 00 00 00 03 E8 07 F7");
    EXPECT_EQ(mem[152], 232);
    expectMemoryEqualsImage();
}

TEST_F(CrossoverDelayTest, TypedFrequenciesAreHeldToTheRangeAndBadKeysRefused)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    // 30000 is held to the 20000 maximum (4E 20), and 10 is raised to the 20 minimum (00 14) on
    // the next box.
    typeAndEnter(find<ui::NumBox>(w, "Text8_0"), "30000");
    EXPECT_EQ(w->Text8[0]->text(), "20000");
    typeAndEnter(w->Text8[1], "10");
    EXPECT_EQ(w->Text8[1]->text(), "20");
    pick(w->Combo2[1], 2);
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 3u);
    // Typing sends the filter with its current type (00). Picking a type afterwards sends the same
    // frequency again with type 02.
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 04 08 00 00 00 00 4E 20 00 F7");
    EXPECT_EQ(Hex(frames[1]), "F0 46 00 04 08 01 00 00 00 00 14 00 F7");
    EXPECT_EQ(Hex(frames[2]), "F0 46 00 04 08 01 00 00 00 00 14 02 F7");
    EXPECT_EQ(w->Label100[210]->toolTip(), "HP: 20000 Hz,    Bypass -- LP: 20 Hz, Buttw -12dB");

    // "." is refused with a "?", and so is the Enter that follows.
    w->Text8[3]->clear();
    messages->expect("  Incorrect f value", "Warning");
    QTest::keyClick(w->Text8[3], Qt::Key_Period);
    // The refused key leaves "?" in the box instead of the period.
    EXPECT_EQ(w->Text8[3]->text(), "?");
    messages->expect("  Incorrect f value", "Warning");
    QTest::keyClick(w->Text8[3], Qt::Key_Return);
    // No frame went out for the refused key or the Enter. Both flags show nothing was left
    // pending.
    EXPECT_EQ(framesSince(mark).size(), 3u);
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);

    // Leaving the box without Enter shows the frequency last stored.
    w->Text8[3]->setText("555");
    // Text8[3] was never changed in this test, so the tab brings back its stored default of 20000
    // rather than the typed 555.
    leaveByTab(w->Text8[3]);
    EXPECT_EQ(w->Text8[3]->text(), "20000");
    expectMemoryEqualsImage();
}

TEST_F(CrossoverDelayTest, DelayReferenceSettingInBothUnits)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->Option1[0]->click(); // the simulated processor starts in metres
    std::size_t mark = frameLog().size();
    // Two bypass toggles (indices 0 and 5) come first, so the delay frame carries the mask 0x21,
    // which is also image byte 450.
    w->Command8[0]->click();
    w->Command8[5]->click();
    EXPECT_TRUE(w->Command8[5]->showsBypassed());
    EXPECT_EQ(model::DevMem[0].Mem[450], 0x21);
    typeAndEnter(find<ui::NumBox>(w, "Text2_3"), "300.353");
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 3u);
    // Command 02 is a delay and byte 4 (0B) is output index 3. After the mask, 01 2C is 300 ms and
    // 11 is 17 fine steps.
    EXPECT_EQ(Hex(frames[2]), "F0 46 00 02 0B 00 00 00 21 01 2C 11 F7");
    EXPECT_EQ(w->UpDown2[3]->value(), 300);
    EXPECT_EQ(w->UpDown1[3]->value(), 17);
    EXPECT_EQ(w->Text2[3]->text(), "300.353");
    EXPECT_EQ(w->Frame3[3]->title(), "Delay [ ms ]");
    EXPECT_EQ(w->Label100[223]->toolTip(), "300.353 ms");
    // 300 × 48 + 17 = 14417 samples.
    EXPECT_EQ(model::DelaySamples[0][3], 14417);
    // The output's curve carries the delay's phase.
    EXPECT_NE(curves().DelayPhase[3][300], 0);
    expectMemoryEqualsImage();

    mark = frameLog().size();
    // Changing the unit only redisplays, so no frame is sent. Every output's text and frame title
    // switch, including output 0 at zero and output 7.
    find<QRadioButton>(w, "Option1_1")->click();
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(model::DevRec[0].DelayUnit, 1);
    EXPECT_EQ(w->Text2[3]->text(), "102.12");
    EXPECT_EQ(w->Frame3[3]->title(), "Delay [ m ]");
    EXPECT_EQ(w->Label100[223]->toolTip(), "102.12 m");
    EXPECT_EQ(w->Text2[0]->text(), "0");
    EXPECT_EQ(w->Frame3[7]->title(), "Delay [ m ]");

    // One step of either up-down sends both parts once.
    w->UpDown1[3]->StepBy(1);
    w->UpDown2[3]->StepBy(-1);
    frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 02 0B 00 00 00 21 01 2C 12 F7");
    EXPECT_EQ(Hex(frames[1]), "F0 46 00 02 0B 00 00 00 21 01 2B 12 F7");
    // The mark was taken before the unit change, but that change sent nothing, so exactly these
    // two frames are counted.
    EXPECT_EQ(model::DelaySamples[0][3], 299 * 48 + 18);
    find<QRadioButton>(w, "Option1_0")->click();
    EXPECT_EQ(w->Text2[3]->text(), "299.374");
    expectMemoryEqualsImage();
}

TEST_F(CrossoverDelayTest, TypedDelaysInBothUnits)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // Each case selects a unit, types into output 6's delay box, and expects the stored ms and
    // fine steps, the three frame bytes, both up-downs and the redisplayed text.
    struct Case {
        int unit;
        const char* typed;
        int ms, fine;
        const char* shown;
    } const cases[] = {
        {0, "0.5", 0, 24, "0.499"},
        {0, "500", 380, 48, "380.998"},
        {0, "3.9999", 3, 48, "3.998"},
        {0, "12 5", 12, 0, "12"},
        {0, "1a5", 1, 0, "1"},
        {0, "1.832", 1, 40, "1.832"},
        {0, "1,499", 1, 24, "1.499"},
        {0, "10", 10, 0, "10"},
        {0, "0", 0, 0, "0"},
        {1, "1", 2, 45, "0.99"},
        {1, "129.6", 380, 48, "129.53"},
        {1, "3.4", 10, 0, "3.4"},
        {1, "0.5", 1, 23, "0.5"},
        {1, "102.12", 300, 17, "102.12"},
    };
    // Examples from the table: "0.5" ms becomes 24 steps shown as 0.499. "500" is held to 380 +
    // 48. "3.9999" stays at 3 + 48 without rolling into the next ms. "12 5" and "1a5" stop at the
    // first non-digit. A comma reads as the decimal point. 129.6 m is held to the same 380 + 48
    // maximum, shown as 129.53.
    for (const Case& c : cases) {
        w->Option1[c.unit]->click();
        const std::size_t mark = frameLog().size();
        typeAndEnter(w->Text2[6], c.typed);
        const auto frames = framesSince(mark);
        ASSERT_EQ(frames.size(), 1u) << c.typed;
        // Bytes 9 and 10 are the ms high and low bytes, and byte 11 is the fine step.
        EXPECT_EQ(frames[0][9], c.ms >> 8) << c.typed;
        EXPECT_EQ(frames[0][10], c.ms & 0xFF) << c.typed;
        EXPECT_EQ(frames[0][11], c.fine) << c.typed;
        EXPECT_EQ(w->UpDown2[6]->value(), c.ms) << c.typed;
        EXPECT_EQ(w->UpDown1[6]->value(), c.fine) << c.typed;
        EXPECT_EQ(w->Text2[6]->text(), c.shown) << c.typed;
    }
    expectMemoryEqualsImage();

    // Nothing typed, or no number: the message, no "?", nothing sent.
    const std::size_t mark = frameLog().size();
    // Unlike the frequency box, these refusals keep the typed text and add no "?".
    for (const char* text : {"", "  ", ".", "1..2"}) {
        w->Text2[6]->setText(text);
        messages->expect("  Incorrect value", "Warning");
        QTest::keyClick(w->Text2[6], Qt::Key_Return);
        EXPECT_EQ(w->Text2[6]->text(), text);
    }
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    // Leaving the box without Enter shows the delay again.
    leaveByTab(w->Text2[6]);
    EXPECT_EQ(w->Text2[6]->text(), "102.12");
}

TEST_F(CrossoverDelayTest, DelayTextsOfTheUpDownsInBothUnits)
{
    // No processor is connected, so only the texts, tooltips and sample counts are checked, not
    // frames.
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    struct Case {
        int ms, fine;
        const char* time;
        const char* metres;
    } const cases[] = {
        {1, 24, "1.499", "0.5"},        {380, 48, "380.998", "129.53"},
        {10, 0, "10", "3.4"},           {1, 40, "1.832", "0.62"},
        {10, 24, "10.499", "3.56"},     {1, 0, "1", "0.34"},
        {300, 17, "300.353", "102.12"}, {0, 1, "0.02", "0"},
        {2, 5, "2.104", "0.71"},
    };
    for (const Case& c : cases) {
        w->Option1[0]->click();
        // Each case is set in time and read back in both units. For example, 1 ms + 24 steps reads
        // 1.499 ms and 0.5 m, and 0 ms + 1 step reads 0.02 ms but rounds to 0 m.
        stepDelayTo(w, 1, c.ms, c.fine);
        EXPECT_EQ(w->Text2[1]->text(), c.time) << c.ms << "+" << c.fine;
        EXPECT_EQ(w->Label100[221]->toolTip(), QString(c.time) + " ms");
        // A delay holds 48 samples per ms plus one per fine step.
        EXPECT_EQ(model::DelaySamples[0][1], 48 * c.ms + c.fine);
        w->Option1[1]->click();
        EXPECT_EQ(w->Text2[1]->text(), c.metres) << c.ms << "+" << c.fine;
        EXPECT_EQ(w->Label100[221]->toolTip(), QString(c.metres) + " m");
    }
    // The last case, 2 ms + 5 steps, is redisplayed with a decimal comma. The flag is then put
    // back so later tests read points again.
    model::DecimalComma = 1;
    w->Option1[0]->click();
    EXPECT_EQ(w->Text2[1]->text(), "2,104");
    model::DecimalComma = 0;
}

TEST_F(CrossoverDelayTest, BypassToggleRefreshesTheSamplesAndTheDelayPhase)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->Option1[0]->click(); // the simulated processor starts in metres
    // Output 3 is linked with output 2 and follows each change.
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][3] = 1;
    // "2.104" is stored as 2 ms + 5 steps = 101 samples, and linked index 3 shows the same text.
    typeAndEnter(w->Text2[2], "2.104");
    EXPECT_EQ(w->Text2[3]->text(), "2.104");
    EXPECT_EQ(model::DelaySamples[0][2], 101);
    EXPECT_NE(curves().DelayPhase[2][575], 0);
    const std::size_t mark = frameLog().size();
    w->Command8[2]->click();
    EXPECT_TRUE(w->Command8[2]->showsBypassed());
    EXPECT_TRUE(w->Command8[3]->showsBypassed());
    // While bypassed, the output's samples and its delay phase at grid point 575 are zero.
    // Clearing the bypass brings back 101 and the phase.
    EXPECT_EQ(model::DelaySamples[0][2], 0);
    EXPECT_EQ(curves().DelayPhase[2][575], 0);
    w->Command8[2]->click();
    EXPECT_FALSE(w->Command8[2]->showsBypassed());
    EXPECT_FALSE(w->Command8[3]->showsBypassed());
    EXPECT_EQ(model::DelaySamples[0][2], 101);
    EXPECT_NE(curves().DelayPhase[2][575], 0);
    // Each toggle goes out for output 3, then for output 4; the frames carry
    // the whole bypass mask.
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 4u);
    // The mask goes 04 (index 2), then 0C (index 3 follows), then 08 and 00 as they clear. Each
    // frame also carries the delay 00 02 05.
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 02 0A 00 00 00 04 00 02 05 F7");
    EXPECT_EQ(Hex(frames[1]), "F0 46 00 02 0B 00 00 00 0C 00 02 05 F7");
    EXPECT_EQ(Hex(frames[2]), "F0 46 00 02 0A 00 00 00 08 00 02 05 F7");
    EXPECT_EQ(Hex(frames[3]), "F0 46 00 02 0B 00 00 00 00 00 02 05 F7");
    expectMemoryEqualsImage();
}

TEST_F(CrossoverDelayTest, ASerialFailureWithholdsTheDelayDecorationsCurveAndLink)
{
    editor::FrmCtrl* w = openUsbWithDelay();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text2[5]->text(), "1.499");
    // The delay curve is copied before the failure, to prove later that it was not redrawn.
    const eq::Curve delayPhase = curves().DelayPhase[4];
    failNextFrame();
    // The coarse step would take index 4 from 1 to 2 ms. Its frame is the one dropped.
    w->UpDown2[4]->StepBy(1);
    EXPECT_FALSE(model::CommError); // a serial failure never sets it
    EXPECT_EQ(w->Text2[5]->text(), "1.499");
    // The samples, tooltip and curve keep 1.499 ms, and linked index 5 was not followed.
    EXPECT_EQ(model::DelaySamples[0][4], 72);
    EXPECT_EQ(w->Label100[224]->toolTip(), "1.499 ms");
    EXPECT_EQ(curves().DelayPhase[4], delayPhase);
    EXPECT_EQ(w->Text2[4]->text(), "2.499"); // the text, record and image keep the new value
    // The delay block of output o starts at 16 + 52 × o (ms high, ms low, fine), so byte 225 holds
    // the new ms low byte, 2.
    EXPECT_EQ(model::DevMem[0].Mem[16 + 52 * 4 + 1], 2);
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    // Zero-time waiting runs the queued events, and the deferred deletes are then delivered, so
    // the window's closing after the failure can be observed.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
}

TEST_F(CrossoverDelayTest, AFailedBypassToggleKeepsTheColourAndTheSamples)
{
    editor::FrmCtrl* w = openUsbWithDelay();
    ASSERT_TRUE(w);
    // The linked output's flag is saved before the failure, to show it wasn't copied.
    const int16_t linkedBypass = model::DelayByp[0][5];
    failNextFrame();
    w->Command8[4]->click();
    EXPECT_FALSE(w->Command8[4]->showsBypassed());
    EXPECT_EQ(model::DelayByp[0][4], 1); // the flag and the mask keep the flip
    // Bit 4 of byte 450 is index 4's bypass. The image keeps the flip even though the frame
    // failed.
    EXPECT_EQ(model::DevMem[0].Mem[450], 0x10);
    EXPECT_EQ(model::DelaySamples[0][4], 72);
    EXPECT_EQ(model::DelayByp[0][5], linkedBypass);
    EXPECT_FALSE(w->Command8[5]->showsBypassed());
}

TEST_F(CrossoverDelayTest, ASerialFailureSkipsTheCrossoverCurveAndLink)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // Output 5 is linked with output 4: its low-pass would follow filter 9.
    model::OutLinked[0][4] = 1;
    model::OutLinked[0][5] = 1;
    // The linked low-pass's type and text are saved before the failure, to show that neither
    // follows filter 9.
    const int linkedType = w->Combo2[11]->currentIndex();
    const QString linkedFrequency = w->Text8[11]->text();
    const eq::Curve xoMag = curves().XoMag[9];
    w->Text8[9]->setText("2000");
    failNextFrame();
    pick(w->Combo2[9], 6);
    EXPECT_EQ(w->Combo2[11]->currentIndex(), linkedType);
    EXPECT_EQ(w->Text8[11]->text(), linkedFrequency);
    EXPECT_EQ(curves().XoMag[9], xoMag);
    // Filter 9 is the low-pass of output index 4, so its type sits at 47 + 52 × 4 + 2.
    EXPECT_EQ(model::DevMem[0].Mem[47 + 52 * 4 + 2], 6); // the image keeps the new type
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(CrossoverDelayTest, ProgramApplyShowsTheStoredFiltersAndDelays)
{
    // The simulated processor's program is set before the window opens, so the apply reads these
    // bytes.
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        program(p, 44 + 52 * 1) = 0x00; // output 2 high-pass 120 Hz Buttw -12
        program(p, 45 + 52 * 1) = 120;
        program(p, 46 + 52 * 1) = 2;
        // Bytes 01 2C are 300 ms, with 17 fine steps, for output index 6. Bit 6 of byte 450
        // bypasses it.
        program(p, 16 + 52 * 6) = 0x01; // output 7: 300 ms and 17 steps, bypassed
        program(p, 17 + 52 * 6) = 0x2C;
        program(p, 18 + 52 * 6) = 17;
        program(p, 450) = 0x40;
        // Unit byte 1 is metres, so the delay must appear as 102.12 m.
        p.at(sim::addr::DelayUnit) = 1;
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text8[2]->text(), "120");
    EXPECT_EQ(w->Combo2[2]->currentIndex(), 2);
    EXPECT_EQ(w->Label100[211]->toolTip(), "HP: 120 Hz, Buttw -12dB -- LP: 20000 Hz,    Bypass");
    // The high-pass passes the last grid point at about 0 dB and cuts the first by more than 15
    // dB.
    EXPECT_NEAR(curves().XoMag[2][eq::GridPoints - 1], 0, 1e-3);
    EXPECT_LT(curves().XoMag[2][0], -15);
    EXPECT_EQ(w->UpDown2[6]->value(), 300);
    EXPECT_EQ(w->UpDown1[6]->value(), 17);
    EXPECT_EQ(w->Text2[6]->text(), "102.12");
    EXPECT_EQ(w->Frame3[6]->title(), "Delay [ m ]");
    EXPECT_TRUE(w->Option1[1]->isChecked());
    EXPECT_TRUE(w->Command8[6]->showsBypassed());
    EXPECT_FALSE(w->Command8[5]->showsBypassed());
    // The bypassed output's samples are 0 even though its up-downs show 300 + 17.
    EXPECT_EQ(model::DelaySamples[0][6], 0);
    EXPECT_EQ(model::DelayByp[0][6], 1);
    // The apply's named steps must come in this order: crossovers after levels, then the bypass
    // flags, unit, delays, the unit option, and graphs last.
    const QStringList names = editor::FillStepNames();
    const auto at = [&](const char* n) { return names.indexOf(n); };
    EXPECT_LT(at("channel levels"), at("crossovers"));
    EXPECT_LT(at("crossovers"), at("delay bypass flags"));
    EXPECT_LT(at("delay bypass flags"), at("delay unit"));
    EXPECT_LT(at("delay unit"), at("delays"));
    EXPECT_LT(at("delays"), at("delay unit option"));
    EXPECT_LT(at("delay unit option"), at("graphs"));
}

TEST_F(CrossoverDelayTest, DamagedImageBytesAreShownBoundedAndKept)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        // These bytes lie outside the ranges the controls can show, so display and storage are
        // checked separately.
        program(p, 44) = 0; // output 1: high-pass 0 Hz, low-pass 65535 Hz with type 12
        program(p, 45) = 0;
        program(p, 46) = 4;
        program(p, 47) = 0xFF;
        program(p, 48) = 0xFF;
        program(p, 49) = 12;
        program(p, 16) = 0xFF; // 65535 ms and 255 steps
        program(p, 17) = 0xFF;
        program(p, 18) = 0xFF;
        p.at(sim::addr::DelayUnit) = 7;
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    const auto& mem = model::DevMem[0].Mem;
    // A 0 Hz high-pass shows as 20 and a 65535 Hz low-pass as 20000. Type 12 has no entry in the
    // list, so nothing is selected (−1).
    EXPECT_EQ(w->Text8[0]->text(), "20");
    EXPECT_EQ(w->Text8[1]->text(), "20000");
    EXPECT_EQ(w->Combo2[1]->currentIndex(), -1);
    // The image keeps the bytes it was given.
    EXPECT_EQ(mem[44], 0);
    EXPECT_EQ(mem[45], 0);
    for (int a : {47, 48, 16, 17, 18})
        EXPECT_EQ(mem[a], 0xFF) << a;
    EXPECT_EQ(mem[49], 12);
    // The graph must stay finite at every grid point for both filters and the output total, even
    // with these bytes.
    for (int f : {0, 1})
        for (int i = 0; i < eq::GridPoints; ++i) {
            ASSERT_TRUE(std::isfinite(curves().XoMag[f][i])) << f << " " << i;
            ASSERT_TRUE(std::isfinite(curves().XoPhase[f][i])) << f << " " << i;
        }
    for (int i = 0; i < eq::GridPoints; ++i)
        ASSERT_TRUE(std::isfinite(curves().OutTotalMag[0][i])) << i;
    // 65535 ms and 255 steps show as the 380 + 48 maximum while the image keeps FF.
    EXPECT_EQ(w->UpDown2[0]->value(), 380);
    EXPECT_EQ(w->UpDown1[0]->value(), 48);
    // A unit byte other than 1 shows time, and the record keeps it.
    EXPECT_EQ(model::DevRec[0].DelayUnit, 7);
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Text2[0]->text(), "380.998");
    EXPECT_EQ(w->Frame3[0]->title(), "Delay [ ms ]");
}

TEST_F(CrossoverDelayTest, TheApplyStopsAtTheFirstFailedCrossoverFrame)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // Marks in controls that later steps of the apply would overwrite.
    w->Text8[15]->setText("777");
    {
        const model::FlagGuard updating(model::Updating, true);
        w->UpDown2[7]->setValue(5);
    }
    const std::size_t mark = frameLog().size();
    // The rule silences every frame with command 04 from the next received frame on, so the
    // apply's first crossover frame fails.
    sim::FaultRule silent;
    silent.fromFrame = sim().framesReceived() + 1;
    silent.command = 0x04;
    sim().addFault(silent);
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    EXPECT_FALSE(editor::LoadProgramInWindow(*w));
    int crossovers = 0;
    for (const sim::Frame& f : framesSince(mark))
        crossovers += f[3] == 0x04;
    EXPECT_EQ(crossovers, 1);
    EXPECT_EQ(w->Text8[15]->text(), "777");
    EXPECT_EQ(w->UpDown2[7]->value(), 5);
    // Failing on the serial line leaves CommError unset.
    EXPECT_FALSE(model::CommError);
}
