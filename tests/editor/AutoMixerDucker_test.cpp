// The overview page's automixer and ducker controls through the real window
// against the simulated processor: the automixer's on/off frame, the priority
// boxes with their limit and Confirm colour, a failed Confirm, and the program
// apply's automixer and ducker steps.
#include "DynamicsFixture.h"
#include "ModalDriver.h"
#include "dynamics/windows/FrmAM.h"
#include "dynamics/windows/FrmDucker.h"
#include "editor/ProgramApply.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "params/gui/AutoMixerDuckerGui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

// Adds one helper over DynamicsFixture.
class AutoMixerDuckerTest : public DynamicsFixture {
protected:
    // Clicks priority box i, found by the name Check8_i. It is the same box the tests read as
    // Check8[i].
    void tick(editor::FrmCtrl* w, int i)
    {
        find<QCheckBox>(w, QStringLiteral("Check8_%1").arg(i).toLatin1())->click();
    }
};

} // namespace

TEST_F(AutoMixerDuckerTest, ActiveSendsOneFramePerClick)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    // Each click sends its frame at once, with no Confirm. Image byte 889 is 1 after the first
    // click, and the second click sends the second frame.
    find<QCheckBox>(w, "Check7")->click();
    EXPECT_EQ(model::DevMem[0].Mem[889], 1);
    find<QCheckBox>(w, "Check7")->click();
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 61 00 00 00 00 00 00 00 01 F7",
                                                        "F0 46 00 61 00 00 00 00 00 00 00 00 F7"}));
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(AutoMixerDuckerTest, PriorityInputsGoOutOnlyOnConfirm)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    QPushButton* confirm = find<QPushButton>(w, "Command16");
    // Caption-less boxes under the numbers 1..8, in their frame with Confirm.
    auto* frame = find<QGroupBox>(w, "Frame35");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), "Priority Input Channel");
    EXPECT_EQ(confirm->parentWidget(), frame);
    EXPECT_EQ(find<QLabel>(w, "Label20_7")->text(), "8");
    EXPECT_TRUE(w->Check8[7]->text().isEmpty());
    const std::size_t mark = frameLog().size();
    // Ticking 0, 3 and 7 sends nothing, and each tick leaves Confirm red.
    for (int i : {0, 3, 7}) {
        tick(w, i);
        EXPECT_TRUE(params::ShowsRed(confirm)) << i;
    }
    EXPECT_TRUE(framesSince(mark).empty());
    // The mask goes out as one frame. Boxes 0, 3 and 7 give 1 + 8 + 128 = 137, which is also
    // stored at image byte 898.
    confirm->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 66 00 00 00 00 00 00 00 89 F7"});
    EXPECT_EQ(model::DevMem[0].Mem[898], 137);
    EXPECT_FALSE(params::ShowsRed(confirm));

    // A fourth input turns Confirm red; a fifth is refused and Confirm keeps its colour.
    tick(w, 1);
    EXPECT_TRUE(params::ShowsRed(confirm));
    // The fifth tick is refused with this message, and the box is put back unticked.
    messages->expect("Max input select is 4", "Priority Input Channel");
    tick(w, 2);
    EXPECT_FALSE(w->Check8[2]->isChecked());
    EXPECT_TRUE(params::ShowsRed(confirm));
    // Unticking the only change again needs no frame to make Confirm normal.
    tick(w, 1);
    // Red follows the difference from the last sent mask, not the number of clicks.
    EXPECT_FALSE(params::ShowsRed(confirm));
    // Confirm with an unchanged mask sends it once more.
    confirm->click();
    // The mark dates from before the first Confirm, so two frames means this Confirm sent exactly
    // one more.
    EXPECT_EQ(framesSince(mark).size(), 2u);
    EXPECT_TRUE(model::CommIdle);
    // Neither flag is left set after Confirm.
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage();
}

TEST_F(AutoMixerDuckerTest, ConfirmStaysRedAfterAFailedSend)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    QPushButton* confirm = w->Command16;
    tick(w, 2);
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    confirm->click();
    // The image holds the new mask, 4 for box 2 alone, though the frame was dropped, and Confirm
    // stays red.
    EXPECT_EQ(model::DevMem[0].Mem[898], 4);
    EXPECT_TRUE(params::ShowsRed(confirm));
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);

    // Connected again, the apply sends the processor's mask: nothing is
    // pending any more, however the boxes are clicked back and forth.
    QTest::qWait(0);
    // The failure closes the editor through posted events. Flushing them lets openTcp build a new
    // editor for the device.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor::FrmCtrl* again = openTcp();
    ASSERT_TRUE(again);
    // The reopened Confirm starts normal. Ticking box 2 and ticking it back leaves it normal.
    EXPECT_FALSE(params::ShowsRed(again->Command16));
    tick(again, 2);
    tick(again, 2);
    EXPECT_FALSE(params::ShowsRed(again->Command16));
    // The ducker window opened over the new editor shows its Confirm normal as well.
    dynamics::FrmDucker ducker(*again);
    EXPECT_FALSE(params::ShowsRed(ducker.Command1));
}

TEST_F(AutoMixerDuckerTest, ApplyDropsAPendingPriorityChoiceAndItsRedConfirm)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    tick(w, 4);
    ASSERT_TRUE(params::ShowsRed(w->Command16));
    // Loading a program into the window unticks the pending box 4 and clears Confirm's red.
    ASSERT_TRUE(editor::LoadProgramInWindow(*w));
    EXPECT_FALSE(w->Check8[4]->isChecked());
    EXPECT_FALSE(params::ShowsRed(w->Command16));
}

TEST_F(AutoMixerDuckerTest, ApplyShowsTheStoredSettingsAndSendsThemUnchanged)
{
    // The simulator's memory sits 64 bytes ahead of the image address, so 64 + 889 is image byte
    // 889. These bytes are set before the editor opens.
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        p.at(64 + 889) = 1;
        p.at(64 + 890) = 5;    // a mode byte beyond gain sharing
        p.at(64 + 898) = 0x3E; // five priority inputs from a program file
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    // 0x3E has bits 1 to 5 set, so exactly boxes 1 to 5 show ticked. That is five, above the limit
    // of four that ticking enforces.
    EXPECT_TRUE(w->Check7->isChecked());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->Check8[i]->isChecked(), i >= 1 && i <= 5) << i;
    // Unticking is never limited; ticking while four others are ticked is.
    tick(w, 5);
    // The four boxes left differ from the stored mask, so Confirm turns red.
    EXPECT_TRUE(params::ShowsRed(w->Command16));
    messages->expect("Max input select is 4", "Priority Input Channel");
    tick(w, 0);
    EXPECT_FALSE(w->Check8[0]->isChecked());
    // Showing the stored mode byte and mask rewrites nothing, so the simulator and the image still
    // agree.
    expectMemoryEqualsImage();
}

TEST_F(AutoMixerDuckerTest, ApplyWithSendingSendsTheFactorySettings)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    ASSERT_TRUE(editor::LoadProgramInWindow(*w));
    std::vector<std::string> settings;
    int crosspoints = 0;
    for (const sim::Frame& f : framesSince(mark)) {
        // Byte 3 of each frame selects what it sets. Frames from 0x61 to 0x69 are kept in order,
        // and 0x08 frames are only counted.
        if (f[3] >= 0x61 && f[3] <= 0x69)
            settings.push_back(Hex(f));
        crosspoints += f[3] == 0x08;
    }
    EXPECT_EQ(settings,
              (std::vector<std::string>{
                  "F0 46 00 61 00 00 00 00 00 00 00 00 F7", "F0 46 00 62 00 00 00 00 00 00 00 00 F7",
                  "F0 46 00 64 00 00 00 00 00 31 0A 02 F7", "F0 46 00 66 00 00 00 00 00 00 00 00 F7",
                  "F0 46 00 67 00 00 00 00 00 00 00 02 F7", "F0 46 00 69 00 00 00 00 00 06 04 00 F7"}));
    // The apply sends 64 frames of kind 0x08 along with the settings.
    EXPECT_EQ(crosspoints, 64);
    EXPECT_TRUE(w->Option2[0]->isChecked());
    expectMemoryEqualsImage();
}

TEST_F(AutoMixerDuckerTest, EditParameterOpensEachWindowOverItsDevice)
{
    editor::FrmCtrl* w = openTcp(2, "127.0.0.4");
    ASSERT_TRUE(w);
    // CurDev starts at another device, so the value read inside the dialog proves that the button
    // set it to the window's device, 2.
    model::CurDev = 5;
    struct Launch {
        const char* button;
        const char* window;
        const char* title;
    };
    for (const Launch& l : {Launch{"Command14", "FrmAM", "Automixer"},
                            Launch{"Command15", "FrmDucker", "Ducker edit parameters"}}) {
        bool busy = false;
        int dev = -1;
        // Runs when the window opens modally. It records CtrlBusy and CurDev, then tries a close
        // while CommIdle is false; that close is refused with the wait message and the window
        // stays visible. With CommIdle back, the second close goes through.
        OnNextModal([&](QWidget* dialog) {
            busy = model::CtrlBusy;
            dev = model::CurDev;
            EXPECT_EQ(dialog->objectName(), l.window);
            EXPECT_EQ(dialog->windowTitle(), l.title);
            EXPECT_EQ(dialog->parentWidget(), w);
            model::CommIdle = false;
            messages->expect("Please wait the last requested operation to be accomplished", "Close window");
            dialog->close();
            EXPECT_TRUE(dialog->isVisible());
            model::CommIdle = true;
            dialog->close();
        });
        find<QPushButton>(w, l.button)->click();
        EXPECT_TRUE(busy) << l.button;
        EXPECT_EQ(dev, 2) << l.button;
        // CtrlBusy is clear once each modal window returns.
        EXPECT_FALSE(model::CtrlBusy);
    }
}
