// The Inputs page driven through the real window against the simulated
// processor: the exact frames of each change, what the strip shows, the
// program apply's steps, and multi-frame changes that stop at the first
// failed exchange on either link.
#include "FailureFixture.h"
#include "dynamics/windows/FrmNG.h"
#include "link/CommandData.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/gui/ChannelCopyGui.h"
#include "params/gui/InputStripGui.h"
#include "programs/windows/FrmEditLabel.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    pickWithKeys(find<QComboBox>(w, "Combo9_4"), 1);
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
    pickWithKeys(w->Combo9[4], 0);
    EXPECT_FALSE(w->Text14[4]->isEnabled());
    EXPECT_FALSE(w->UpDown6[4]->isEnabled());
    EXPECT_EQ(model::DevMem[0].Mem[775], 0); // bypass keeps the index (20 Hz: 0)
    expectMemoryEqualsImage();
}

// The filter byte keeps the frequency index in bits 0..4: a stored byte with
// bit 5 set shows its own frequency and goes back as type and index alone.
TEST_F(InputStripTest, AFilterByteWithBitFiveSetShowsAndKeepsItsFrequency)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        p.at(sim::addr::Program + model::MemInFilt[2]) = 64 + 32 + 7; // high-pass, 100 Hz
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Combo9[2]->currentIndex(), 1);
    EXPECT_EQ(w->UpDown6[2]->value(), 7);
    EXPECT_EQ(w->Text14[2]->text(), "100");
    EXPECT_EQ(model::FiltFreq[0][2], 7);
    EXPECT_EQ(model::DevMem[0].Mem[model::MemInFilt[2]], 64 + 7);
    const std::size_t mark = frameLog().size();
    w->UpDown6[2]->StepBy(1);
    EXPECT_EQ(w->Text14[2]->text(), "125");
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 4A 02 00 00 00 00 00 00 48 F7"});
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
    pickWithKeys(find<QComboBox>(w, "Combo5_0"), 0);
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 6u);
    const uint8_t commands[] = {0x1E, 0x0D, 0x15, 0x34, 0x1D, 0x1E};
    for (std::size_t n = 0; n < 6; ++n) {
        EXPECT_EQ(frames[n][2], 0x07) << n;
        EXPECT_EQ(frames[n][3], commands[n]) << n;
    }
    EXPECT_EQ(frames[0][4], 0);
    EXPECT_EQ(frames[5][4], 1);
    EXPECT_EQ(Hex(frames[1]), "F0 46 07 0D 00 00 00 00 00 00 00 FE F7"); // input 1's bit cleared
    EXPECT_EQ(model::DevMem[0].Mem[425], 254);
    EXPECT_FALSE(w->Combo1[0]->isHidden());
    EXPECT_TRUE(w->Combo4[0]->isEnabled());
    EXPECT_TRUE(w->Line1[0]->isVisibleTo(w->Line1[0]->parentWidget()));
    EXPECT_FALSE(w->Check11[0]->isEnabled());
    expectMemoryEqualsImage();

    // The user picks the suppressor; back to Line the list must read "EQ".
    pickWithKeys(w->Combo1[0], 0);
    EXPECT_EQ(model::DevRec[0].FbkEqSel[0], 0);
    model::TransferFlag = true;
    mark = frameLog().size();
    pickWithKeys(w->Combo5[0], 1);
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

// A pair's "Stereo Mode" box ticked or cleared by code, and the pair setter
// with the given channel copy (the editor's own by default).
params::SetStatus SetPair(editor::FrmCtrl* w, int k, bool stereo,
                          const params::PairCopySteps& copy = params::InputCopySteps)
{
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w->Check11[k]);
        w->Check11[k]->setChecked(stereo);
    }
    return params::SetStereoLinkIn(*w, k, copy);
}

class InputStripFailureTest : public FailureFixture {};

} // namespace

TEST_F(InputStripTest, StereoPairLinksWithItsNamesAndUnlinksWithTheMaskAlone)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const params::PairCopySteps noCopy;
    ASSERT_EQ(SetPair(w, 0, true, noCopy), params::SetStatus::Sent);
    ASSERT_EQ(SetPair(w, 3, true, noCopy), params::SetStatus::Sent);
    w->Check4[2]->click(); // input 3 unbalanced: input 4 follows it
    std::size_t mark = frameLog().size();
    EXPECT_EQ(SetPair(w, 1, true, noCopy), params::SetStatus::Sent);
    auto frames = hexSince(mark);
    ASSERT_EQ(frames.size(), 1u + 2u + 6u);
    EXPECT_EQ(frames[0], "F0 46 00 11 03 CF 00 00 0B 00 00 00 F7"); // pairs 1, 2 and 4 at 975
    EXPECT_EQ(frames[1], "F0 46 00 1F 03 00 00 00 00 00 00 F3 F7");
    EXPECT_EQ(frames[3], "F0 46 00 18 03 30 49 6E 70 33 00 00 F7"); // "Inp3" at 800 + 16
    EXPECT_EQ(frames[8], "F0 46 00 11 03 3D 00 00 52 00 00 00 F7"); // the "R" of "Inp3-R"
    EXPECT_EQ(model::DevMem[0].Mem[911], 11);
    EXPECT_FALSE(w->Check4[3]->isChecked());
    for (int ch : {2, 3}) {
        EXPECT_FALSE(w->Combo5[ch]->isEnabled());
        EXPECT_EQ(w->Frame17[ch]->title(), ch == 2 ? "Inp3-L" : "Inp3-R");
        EXPECT_EQ(w->Label300[24 + ch]->text(), w->Frame17[ch]->title());
    }
    expectMemoryEqualsImage();
    // Unlinking sends the mask alone; the names keep their endings.
    mark = frameLog().size();
    EXPECT_EQ(SetPair(w, 1, false), params::SetStatus::Sent);
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 11 03 CF 00 00 09 00 00 00 F7"});
    EXPECT_TRUE(w->Combo5[2]->isEnabled());
    EXPECT_TRUE(w->Combo5[3]->isEnabled());
    EXPECT_EQ(w->Frame17[3]->title(), "Inp3-R");
    expectMemoryEqualsImage();
}

// Input 2 changes between Mic and Line; each case fails one of the six frames.
TEST_P(InputStripFailureTest, MicLineStopsAtTheFailedFrame)
{
    editor::FrmCtrl* w = openLink();
    ASSERT_TRUE(w);
    // The byte each frame carries: none for the brackets and the gain.
    const int carried[] = {0, 425, 426, 0, 468, 0};
    for (const unsigned n : positions({1, 2, 3, 4, 5, 6}, {1, 2, 4, 6})) {
        // Input 4 is linked with input 2; it would follow a change that went out.
        model::InLinked[0][1] = 1;
        model::InLinked[0][3] = 1;
        const int linkedMode = w->Combo5[3]->currentIndex();
        const int mode = w->Combo5[1]->currentIndex();
        const std::size_t mark = failAt(n);
        pickWithKeys(w->Combo5[1], 1 - mode);
        expectStoppedAt(mark, n);
        if (const int b = carried[n - 1]) {
            EXPECT_EQ(model::DevMem[0].Mem[b], before.Mem[b]) << n;
        }
        EXPECT_EQ(w->Combo5[3]->currentIndex(), linkedMode) << n;
        EXPECT_FALSE(model::CtrlBusy);
        EXPECT_TRUE(model::CommIdle);
        EXPECT_NE(w->window()->cursor().shape(), Qt::WaitCursor) << n;
        // The strip shows the new figure once the Mic/Line mask has gone out.
        const bool line = n > 2 ? mode == 0 : mode == 1;
        EXPECT_EQ(w->Line2[1]->isVisibleTo(w->Line2[1]->parentWidget()), line) << n;
        EXPECT_EQ(w->Line1[1]->isVisibleTo(w->Line1[1]->parentWidget()), !line) << n;
        w = reconnect();
        ASSERT_TRUE(w);
    }
}

// Pair 2 (inputs 3 and 4) goes stereo: the mask, a one-frame stand-in for the
// channel copy, input 4's balanced mask and level frame, then three frames
// for each of the two names. Each case fails one of the ten frames.
TEST_P(InputStripFailureTest, StereoPairingStopsAtTheFailedFrame)
{
    editor::FrmCtrl* w = openLink();
    ASSERT_TRUE(w);
    int copies = 0;
    const params::PairCopySteps oneFrameCopy = [&](editor::Editor&, int left, int right) {
        EXPECT_EQ(left, 2);
        EXPECT_EQ(right, 3);
        return params::FramePlan{
            {[&] { ++copies; }, [] { return devlink::PhantomRequest(model::DevMem[0]); }}};
    };
    for (const unsigned n : positions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3, 8})) {
        // Input 4's balanced switch differs from input 3's, and the left name is new.
        if (w->Check4[3]->isChecked() == w->Check4[2]->isChecked())
            w->Check4[3]->click();
        model::ChannelName[0][2] = QStringLiteral("P%1").arg(n);
        const QString leftCaption = w->Frame17[2]->title();
        const QString rightCaption = w->Frame17[3]->title();
        const bool rightBalanced = w->Check4[3]->isChecked();
        copies = 0;
        const std::size_t mark = failAt(n);
        EXPECT_EQ(SetPair(w, 1, true, oneFrameCopy), params::SetStatus::Failed);
        expectStoppedAt(mark, n);
        const bool linked = n > 1;
        if (!linked) { // the mask frame failed: the image keeps the mask the processor had
            EXPECT_EQ(model::DevMem[0].Mem[911], before.Mem[911]);
        }
        EXPECT_EQ(model::StereoLinkIn[0][1], linked) << n;
        EXPECT_EQ(w->Check11[1]->isChecked(), linked) << n;
        EXPECT_EQ(w->Combo5[2]->isEnabled(), !linked) << n;
        EXPECT_EQ(w->Combo5[3]->isEnabled(), !linked) << n;
        EXPECT_EQ(copies, linked ? 1 : 0) << n;
        EXPECT_EQ(w->Check4[3]->isChecked(), n > 3 ? w->Check4[2]->isChecked() : rightBalanced) << n;
        const QString left = n > 7 ? QStringLiteral("P%1-L").arg(n) : leftCaption;
        EXPECT_EQ(w->Frame17[2]->title(), left) << n;
        EXPECT_EQ(w->Check13[2]->text(), left) << n;
        EXPECT_EQ(w->Frame17[3]->title(), rightCaption) << n;
        EXPECT_EQ(w->Label13[3]->text(), rightCaption) << n;
        w = reconnect();
        ASSERT_TRUE(w);
        // The next case starts from two mono inputs again.
        if (model::StereoLinkIn[0][1]) {
            EXPECT_EQ(SetPair(w, 1, false), params::SetStatus::Sent);
        }
    }
    expectMemoryEqualsImage();
}

INSTANTIATE_TEST_SUITE_P(BothLinks, InputStripFailureTest, testing::Values(Wire::Usb, Wire::Tcp), WireName);

// Pictures of the Inputs page and of the gate and names windows opened from
// it, with a processor behind them, for a person to look at.
TEST_F(InputStripTest, PicturesOfTheInputsPageAndItsNamedWindows)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    for (int n = 0; n < 30; ++n) // meters with readings
        w->Timer1_Timer(0);
    pickWithKeys(w->Combo5[1], 0); // one Mic input beside the Line ones
    w->Check5[2]->click();
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
    QDir().mkpath(folder);
    w->SetTab(0);
    EXPECT_TRUE(w->grab().save(folder + "/inputs-page.png"));
    w->SetTab(10); // the overview labels each input's feedback or equaliser block
    EXPECT_TRUE(w->grab().save(folder + "/inputs-overview.png"));
    dynamics::FrmNG gate(2, *w);
    gate.adjustSize();
    EXPECT_TRUE(gate.grab().save(folder + "/noise-gate.png"));
    programs::FrmEditLabel names(*w);
    names.adjustSize();
    EXPECT_TRUE(names.grab().save(folder + "/edit-names.png"));
    // Every control of the two windows is named for tests and screen readers.
    for (QDialog* dialog : {static_cast<QDialog*>(&gate), static_cast<QDialog*>(&names)})
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
                !qobject_cast<QAbstractSlider*>(control))
                continue;
            EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
            EXPECT_EQ(control->accessibleDescription(), control->objectName());
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                << control->objectName().toStdString();
        }
    EXPECT_EQ(gate.Slider3->accessibleName(), "Input 3 noise gate Thr [dBu] slider");
    EXPECT_EQ(names.Text1[9]->accessibleName(), "Output 2 name");
}
