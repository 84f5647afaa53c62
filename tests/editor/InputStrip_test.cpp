// The Inputs page driven through the real window against the simulated
// processor: the exact frames of each change, what the strip shows, the
// program apply's steps, and multi-frame changes that stop at the first
// failed exchange on either link.
#include "EditorFixture.h"
#include "editor/InputStripHandlers.h"
#include "model/MemoryMap.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/gui/InputStripGui.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>

using namespace testing_support;

namespace {

class InputStripTest : public EditorFixture {
protected:
    // One processor with `id` on an RS-485 bus behind ports/COM3, in slot 0.
    editor::FrmCtrl* openRs485(uint8_t id)
    {
        QDir(dataDir()).mkpath("ports");
        bus = sim::PtyBus::rs485({id}, dataPath("ports/COM3").toStdString());
        model::CurConnType = model::ConnRs485;
        model::CurRS485ID = id;
        model::InitCfg.ComPort = 3;
        devlink::AddDeviceRecord(0);
        devlink::ConnectDevice(0);
        EXPECT_EQ(model::DeviceTable[0].State, 1);
        return open(0);
    }
    void typeAndEnter(ui::NumBox* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Picks the next or previous entry of a list as a person does with the keyboard.
    void pick(QComboBox* list, int index)
    {
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }
    std::vector<std::string> hexSince(std::size_t mark)
    {
        std::vector<std::string> texts;
        for (const sim::Frame& f : framesSince(mark))
            texts.push_back(Hex(f));
        return texts;
    }
};

} // namespace

TEST_F(InputStripTest, InputFilterHighPassAtOneHundredHertz)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    {
        const QSignalBlocker block(w->UpDown6[4]);
        w->UpDown6[4]->setValue(7);
    }
    const std::size_t mark = frameLog().size();
    pick(find<QComboBox>(w, "Combo9_4"), 1);
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 4A 04 00 00 00 00 00 00 47 F7"});
    EXPECT_EQ(model::DevMem[0].Mem[775], 71);
    EXPECT_EQ(w->Text14[4]->text(), "100");
    EXPECT_TRUE(w->Text14[4]->isEnabled());
    // Typed frequencies go to the nearest third-octave step, the lower on a tie.
    const std::pair<const char*, const char*> typed[] = {
        {"110", "100"}, {"28", "25"}, {"30000", "20000"}, {"5", "20"}};
    for (const auto& [text, shown] : typed) {
        typeAndEnter(w->Text14[4], text);
        EXPECT_EQ(w->Text14[4]->text(), shown) << text;
    }
    pick(w->Combo9[4], 0);
    EXPECT_FALSE(w->Text14[4]->isEnabled());
    EXPECT_FALSE(w->UpDown6[4]->isEnabled());
    EXPECT_EQ(model::DevMem[0].Mem[775], 0); // bypass keeps the index (20 Hz: 0)
    expectMemoryEqualsImage();
}

TEST_F(InputStripTest, FeedbackDeviationTypedAndClamped)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::tuple<const char*, const char*, int> typed[] = {
        {"3.3", "3.5", 3}, {"3.25", "3", 2}, {"9", "8", 12}, {"1", "2", 0}};
    for (const auto& [text, shown, step] : typed) {
        const std::size_t mark = frameLog().size();
        typeAndEnter(w->Text6, text);
        EXPECT_EQ(w->Text6->text(), shown) << text;
        EXPECT_EQ(w->Slider7->position(), step) << text;
        const auto frames = framesSince(mark);
        ASSERT_EQ(frames.size(), 1u) << text;
        EXPECT_EQ(frames[0][3], 0x06);
        EXPECT_EQ(frames[0][11], step);
    }
    expectMemoryEqualsImage();
}

TEST_F(InputStripTest, MicLineOnAnRs485BusSendsSixFramesToItsId)
{
    editor::FrmCtrl* w = openRs485(7);
    ASSERT_TRUE(w);
    ASSERT_EQ(model::DevMem[0].Mem[425], 255);
    std::size_t mark = frameLog().size();
    pick(find<QComboBox>(w, "Combo5_0"), 0);
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 6u);
    const uint8_t commands[] = {0x1E, 0x0D, 0x15, 0x34, 0x1D, 0x1E};
    for (std::size_t n = 0; n < 6; ++n) {
        EXPECT_EQ(frames[n][2], 0x07) << n;
        EXPECT_EQ(frames[n][3], commands[n]) << n;
    }
    EXPECT_EQ(frames[0][4], 0);
    EXPECT_EQ(frames[5][4], 1);
    EXPECT_EQ(model::DevMem[0].Mem[425], 254);
    EXPECT_FALSE(w->Combo1[0]->isHidden());
    EXPECT_TRUE(w->Combo4[0]->isEnabled());
    EXPECT_TRUE(w->Line1[0]->isVisibleTo(w->Line1[0]->parentWidget()));
    EXPECT_FALSE(w->Check11[0]->isEnabled());
    expectMemoryEqualsImage();

    // The user picks the suppressor; back to Line the list must read "EQ".
    pick(w->Combo1[0], 0);
    EXPECT_EQ(model::DevRec[0].FbkEqSel[0], 0);
    model::TransferFlag = true;
    mark = frameLog().size();
    pick(w->Combo5[0], 1);
    model::TransferFlag = false;
    frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 4u); // a program transfer brackets the whole, not each change
    EXPECT_EQ(frames[0][3], 0x0D);
    EXPECT_EQ(frames[3][3], 0x1D);
    EXPECT_EQ(w->Combo1[0]->currentText(), "EQ");
    EXPECT_TRUE(w->Combo1[0]->isHidden());
    EXPECT_FALSE(w->Combo4[0]->isEnabled());
    EXPECT_EQ(w->Label100[10]->text(), "PEQ");
    EXPECT_EQ(w->Label100[10]->toolTip(), "3 EQ Band");
    EXPECT_TRUE(w->Check11[0]->isEnabled());
    expectMemoryEqualsImage();
}

TEST_F(InputStripTest, SwitchesOfTheWholeProcessorAndTheGateEnable)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    find<QCheckBox>(w, "Check6")->click();
    find<QCheckBox>(w, "Check12")->click();
    find<QCheckBox>(w, "Check5_5")->click();
    find<QCheckBox>(w, "Check4_2")->click();
    const auto frames = hexSince(mark);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], "F0 46 00 14 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(frames[1], "F0 46 00 4B 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(frames[2].substr(0, 27), "F0 46 00 60 05 00 00 00 20 ");
    EXPECT_EQ(w->Label100[25]->toolTip(), "Enabled");
    EXPECT_EQ(frames[3].substr(0, 12), "F0 46 00 1F ");
    EXPECT_EQ(frames[4].substr(0, 15), "F0 46 00 01 02 ");
    EXPECT_EQ(model::PhantomFlag[0], 1);
    EXPECT_EQ(model::DevRec[0].LockFP, 1.0);
    expectMemoryEqualsImage();
}

namespace {

struct SequenceFailure {
    bool serial;
    unsigned n; // the frame of the sequence that goes unanswered
};

class InputStripFailureTest : public InputStripTest, public testing::WithParamInterface<SequenceFailure> {
protected:
    editor::FrmCtrl* openLink()
    {
        if (GetParam().serial)
            return openUsb();
        return openTcp();
    }
    void expectFailureMessage()
    {
        if (GetParam().serial)
            messages->expect(" The system will be close the communication with this device",
                             "Communication problem");
        else
            messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    }
};

std::string SequenceFailureName(const testing::TestParamInfo<SequenceFailure>& info)
{
    return std::string(info.param.serial ? "Usb" : "Tcp") + "At" + std::to_string(info.param.n);
}

} // namespace

TEST_P(InputStripFailureTest, MicLineStopsAtTheFailedFrame)
{
    editor::FrmCtrl* w = openLink();
    ASSERT_TRUE(w);
    const model::DevImage before = model::DevMem[0];
    const std::size_t mark = frameLog().size();
    sim().addFault(DropAt(sim().framesReceived() + GetParam().n));
    expectFailureMessage();
    int linked = 0;
    editor::InputLinks().LinkMicLine = [&](int) { ++linked; };
    pick(w->Combo5[1], 0);
    editor::InputLinks().LinkMicLine = {};
    EXPECT_EQ(framesSince(mark).size(), GetParam().n); // nothing after the failed frame
    EXPECT_EQ(linked, 0);
    EXPECT_EQ(messages->messages().size(), 1u);
    // The failed frame's byte is back as the processor had it before.
    const int failedByte[] = {0, 425, 426, 0, 468, 0};
    if (const int b = failedByte[GetParam().n - 1])
        EXPECT_EQ(model::DevMem[0].Mem[b], before.Mem[b]);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(model::CommIdle);
    // The strip shows the Line figure until the Mic/Line mask has gone out.
    EXPECT_EQ(w->Line2[1]->isVisibleTo(w->Line2[1]->parentWidget()), GetParam().n <= 2);
}

INSTANTIATE_TEST_SUITE_P(EachFrame, InputStripFailureTest,
                         testing::Values(SequenceFailure{true, 1}, SequenceFailure{true, 2},
                                         SequenceFailure{true, 4}, SequenceFailure{true, 6},
                                         SequenceFailure{false, 3}, SequenceFailure{false, 5}),
                         SequenceFailureName);
