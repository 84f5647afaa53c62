// The compressor and limiter window on a real editor against the simulated
// processor: opening, its sliders and typed values mirrored into the editor
// and sent, the bypass buttons, the curves, the gain-reduction poll, a serial
// failure, and the launcher and its close check.
#include "../../editor/DynamicsFixture.h"
#include "ModalDriver.h"
#include "dynamics/DynamicsDisplay.h"
#include "dynamics/windows/FrmLimiter.h"
#include "dynamics/windows/TransferGraph.h"
#include "link/ModRxTx.h"
#include "model/DevImage.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "ui/Twips.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace testing_support;
using dynamics::FrmLimiter;
using params::DynamicsSection;

namespace {

class FrmLimiterTest : public DynamicsFixture {
protected:
    // The editor's window, loaded for output o and shown (not modal).
    FrmLimiter* load(editor::FrmCtrl* w, int o)
    {
        auto* win = w->findChild<FrmLimiter*>();
        if (!win)
            win = new FrmLimiter(*w);
        win->Form_Load(o);
        win->show();
        return win;
    }
    template <class T> T* child(FrmLimiter* win, const char* name) { return win->findChild<T*>(name); }
    void TearDown() override
    {
        if (auto* w = editor::DevWindow(0))
            delete w->findChild<FrmLimiter*>();
        EditorFixture::TearDown();
    }
};

} // namespace

TEST_F(FrmLimiterTest, OpeningWithTheFactoryProgram)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 0);
    const char* const texts[8] = {"14.2", "3.0", "10", "14.2", "1:1", "0", "1.1", "10"};
    const int positions[8] = {0, 0, 24, 0, 31, 100, 19, 24};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(win->Sliders[n]->position(), positions[n]) << n;
        EXPECT_EQ(win->Texts[n]->text(), texts[n]) << n;
    }
    EXPECT_EQ(child<ui::Slider>(win, "Slider402"), win->Sliders[5]);
    EXPECT_EQ(child<ui::NumBox>(win, "Text9"), win->Texts[0]);
    EXPECT_EQ(win->windowTitle(), "RMS Compressor & Peak Limiter - Output 1");
    EXPECT_EQ(win->Label4->text(), "Thr = 14.2 dBu = 5.618 Vp");
    EXPECT_EQ(win->PicW, 3000);
    EXPECT_EQ(win->CenterY, 1500);
    // The limiter bends at its highest threshold, +14.2 dB; the compressor,
    // which does not compress there, is the plain diagonal.
    const auto& lines = win->Picture1->segments();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].x1, 0);
    EXPECT_FLOAT_EQ(lines[0].y1, 3000);
    EXPECT_FLOAT_EQ(lines[0].x2, 2032.5);
    EXPECT_FLOAT_EQ(lines[0].y2, 967.5);
    EXPECT_FLOAT_EQ(lines[1].x2, 3000);
    const auto& curve = win->Picture2->segments();
    ASSERT_EQ(curve.size(), 1000u);
    EXPECT_FLOAT_EQ(curve.back().y2, 0);
    EXPECT_TRUE(win->Timer1.isActive());
    EXPECT_EQ(win->Timer1.interval(), 300);
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

// Looking at an output sends nothing, also when the window still shows
// another output: the linked outputs keep their own values.
TEST_F(FrmLimiterTest, OpeningSendsNothingAndLeavesTheLinkedOutputsAlone)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    typeAndEnter(w->Text9[1], "-10"); // output 2's own limiter threshold and ratio
    typeAndEnter(w->Text401[1], "4");
    load(w, 1)->hide(); // the window now shows output 2
    w->Check13[8]->click();
    w->Check13[9]->click();
    ASSERT_EQ(model::OutLinkMask[0], 0x03);
    const int threshold = w->Slider4[1]->position();
    const int ratio = w->Slider401[1]->position();
    const model::DevImage before = model::DevMem[0];
    const std::size_t mark = frameLog().size();
    std::vector<int> shown;
    OnNextModal([&](QWidget* dialog) {
        auto* win = static_cast<FrmLimiter*>(dialog);
        for (ui::Slider* s : win->Sliders)
            shown.push_back(s->position());
        win->close();
    });
    w->Command51[0]->click();
    // Only the window's gain-reduction poll may have reached the processor.
    for (const sim::Frame& f : framesSince(mark))
        EXPECT_TRUE(f[3] == devlink::CmdLimMeters || f[3] == devlink::CmdCompMeters) << Hex(f);
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 24, 0, 31, 100, 19, 24}));
    EXPECT_EQ(w->Slider4[1]->position(), threshold);
    EXPECT_EQ(w->Slider401[1]->position(), ratio);
    EXPECT_EQ(w->Text9[1]->text(), "-10");
    EXPECT_EQ(w->Text401[1]->text(), "4:1");
    EXPECT_EQ(model::DevMem[0], before);
    expectMemoryEqualsImage();
}

TEST_F(FrmLimiterTest, ChangesAreMirroredIntoTheEditorAndSent)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 2);
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][7] = 1;
    std::size_t mark = frameLog().size();
    // Threshold typed: the slider's move sends once, the Enter once more; each with its copy.
    typeAndEnter(win->Texts[0], "0");
    EXPECT_EQ(win->Sliders[0]->position(), 71);
    EXPECT_EQ(win->Texts[0]->text(), "0");
    EXPECT_EQ(win->Label4->text(), "Thr = 0 dBu = 1.095 Vp");
    EXPECT_EQ(w->Slider4[2]->position(), 71);
    EXPECT_EQ(w->Text9[2]->text(), "0");
    EXPECT_EQ(w->Slider4[7]->position(), 71);
    const std::string own = "F0 46 00 07 0A 00 00 00 00 05 1D A9 F7";
    const std::string copy = "F0 46 00 07 0F 00 00 00 00 05 1D A9 F7";
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{own, copy, own, copy}));
    // The limiter curve bends at 0 dB.
    EXPECT_FLOAT_EQ(win->Picture1->segments()[0].x2, 1500);
    EXPECT_FLOAT_EQ(win->Picture1->segments()[1].y2, 1500);

    // Compressor ratio slider moved by the user: one frame and its copy.
    mark = frameLog().size();
    QTest::keyClick(win->Sliders[4], Qt::Key_Up);
    EXPECT_EQ(win->Texts[4]->text(), "2:1");
    EXPECT_EQ(w->Text401[2]->text(), "2:1");
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 03 0A 00 00 F0 01 00 0A 05 F7",
                                                        "F0 46 00 03 0F 00 00 F0 01 00 0A 05 F7"}));
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmLimiterTest, BypassButtonsSetTheFlagAndRedrawTheStraightLine)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 1);
    typeAndEnter(win->Texts[3], "-10"); // compressor threshold
    typeAndEnter(win->Texts[4], "4");
    EXPECT_NEAR(win->Picture2->segments().back().y2, 3000 - 53.125 / 100 * 3000, 0.01);
    std::size_t mark = frameLog().size();
    win->Command5->click();
    EXPECT_EQ(win->CmpBypass, 1);
    EXPECT_TRUE(win->Command5->showsBypassed());
    EXPECT_TRUE(w->Command5[1]->showsBypassed());
    EXPECT_EQ(model::CmpByp[0][1], 1);
    EXPECT_FLOAT_EQ(win->Picture2->segments().back().y2, 0); // bypassed: 1:1
    win->Command7->click();
    win->Command7->click();
    EXPECT_EQ(win->LimBypass, 0);
    EXPECT_EQ(model::LimByp[0][1], 0);
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 03 09 00 02 77 03 00 0A 05 F7",
                                                        "F0 46 00 07 09 00 00 00 02 05 1D F0 F7",
                                                        "F0 46 00 07 09 00 00 00 00 05 1D F0 F7"}));
    // With bypass on, the threshold still goes out.
    mark = frameLog().size();
    QTest::keyClick(win->Sliders[3], Qt::Key_Down);
    EXPECT_EQ(framesSince(mark).size(), 1u);
    EXPECT_FLOAT_EQ(win->Picture2->segments().back().y2, 0);
    expectMemoryEqualsImage();
}

TEST_F(FrmLimiterTest, MetersPollInTurnAndShowTheOutputsByte)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 2);
    win->MeterToggle = 0;
    std::size_t mark = frameLog().size();
    win->Timer1_Timer();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 37 00 00 00 00 00 00 00 00 F7"});
    const auto limiter = dynamics::ReadGainReduction(devlink::RxBuf[6]);
    EXPECT_EQ(win->Label8->text(), limiter.text);
    EXPECT_EQ(win->MeterTwips(DynamicsSection::Limiter), limiter.barTwips);
    EXPECT_EQ(win->Label6->height(), ui::TwipsToPx(limiter.barTwips));
    EXPECT_EQ(win->Timer1.interval(), 500);
    mark = frameLog().size();
    win->Timer1_Timer();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 38 00 00 00 00 00 00 00 00 F7"});
    EXPECT_EQ(win->Label5->text(), dynamics::ReadGainReduction(devlink::RxBuf[6]).text);
}

TEST_F(FrmLimiterTest, AProcessorNotConnectedShowsNoReduction)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 0);
    win->Timer1_Timer();
    win->Timer1_Timer();
    EXPECT_EQ(win->MeterTwips(DynamicsSection::Limiter), 15);
    EXPECT_EQ(win->MeterTwips(DynamicsSection::Compressor), 15);
    EXPECT_EQ(win->Label8->text(), "0");
    EXPECT_EQ(win->Label5->text(), "0");
}

TEST_F(FrmLimiterTest, ASerialFailureClosesTheWindowAfterItsHandler)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 2);
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][5] = 1;
    const std::size_t mark = frameLog().size();
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    QTest::keyClick(win->Sliders[6], Qt::Key_Up); // compressor release
    EXPECT_EQ(framesSince(mark).size(), 1u);      // no copy onto output 6
    EXPECT_EQ(w->Slider403[5]->position(), 19);
    EXPECT_EQ(w->Slider403[2]->position(), 18); // the mirror keeps the new value
    EXPECT_TRUE(model::CommIdle);
    EXPECT_TRUE(win->isVisible()); // still there while its handler runs
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(win->Timer1.isActive());
    // A late tick neither polls nor writes into the closed editor.
    const std::size_t after = frameLog().size();
    win->Timer1_Timer();
    QTest::keyClick(win->Sliders[7], Qt::Key_Up);
    EXPECT_EQ(frameLog().size(), after);
    EXPECT_EQ(w->Slider404[2]->position(), 24);
}

TEST_F(FrmLimiterTest, TheLauncherOpensItModallyAndTheCloseWaitsForTheLink)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    QString caption;
    bool busy = false;
    OnNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        busy = model::CtrlBusy;
        auto* win = static_cast<FrmLimiter*>(dialog);
        model::CommIdle = false;
        messages->expect("Please wait the last requested operation to be accomplished", "Close window");
        win->close();
        EXPECT_TRUE(win->isVisible());
        model::CommIdle = true;
        win->close();
    });
    w->Command51[3]->click();
    EXPECT_EQ(caption, "RMS Compressor & Peak Limiter - Output 4");
    EXPECT_TRUE(busy);
    EXPECT_FALSE(model::CtrlBusy);
    auto* win = w->findChild<FrmLimiter*>();
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->Timer1.isActive());
    EXPECT_EQ(win->SelOut(), 3);
}

// A threshold above 12 dBu still bends the limiter's line at the threshold,
// and every axis label of both graphs lies inside its frame, below the frame's
// title and border, at whatever scale factor the run has (the ctest entry
// dynamics.AxisLabelsAtScale2 runs this once more at 2). With VELMORA_SHOTS
// set, the window is saved there.
TEST_F(FrmLimiterTest, HighThresholdKneeAndAxisLabelsInsideTheirFrames)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 0);
    typeAndEnter(win->Texts[0], "13");
    ASSERT_TRUE(win->Label4->text().startsWith("Thr = 13 dBu = ")) << win->Label4->text().toStdString();
    const auto& lines = win->Picture1->segments();
    ASSERT_EQ(lines.size(), 2u);
    const float knee = float(3000 / 80.0 * 13 + 1500);
    EXPECT_FLOAT_EQ(lines[0].x2, knee);
    EXPECT_FLOAT_EQ(lines[0].y2, 3000 - knee);
    EXPECT_FLOAT_EQ(lines[1].y2, 3000 - knee);

    const QRegularExpression axis("^[+-][1-4]0$");
    for (QGroupBox* frame : win->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(frame->title().toStdString() + ", scale " + std::to_string(win->devicePixelRatio()));
        int labels = 0;
        for (QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!axis.match(label->text()).hasMatch())
                continue;
            ++labels;
            EXPECT_TRUE(frame->contentsRect().contains(label->geometry()))
                << label->text().toStdString() << " at " << label->geometry().top()
                << ", frame's inside from " << frame->contentsRect().top();
        }
        EXPECT_EQ(labels, 16);
    }
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        const QString scale = QString::number(win->devicePixelRatio());
        EXPECT_TRUE(win->grab().save(folder + "/FrmLimiter-13dBu-scale" + scale + ".png"));
    }
}

// A picture of the window for a person to look at, when VELMORA_SHOTS names a folder.
TEST_F(FrmLimiterTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    FrmLimiter* win = load(w, 0);
    typeAndEnter(win->Texts[0], "-6");
    typeAndEnter(win->Texts[3], "-20");
    typeAndEnter(win->Texts[4], "4");
    typeAndEnter(win->Texts[5], "60");
    win->MeterToggle = 0;
    win->Timer1_Timer();
    win->Timer1_Timer();
    QDir().mkpath(folder);
    EXPECT_TRUE(win->grab().save(folder + "/FrmLimiter.png"));
}
