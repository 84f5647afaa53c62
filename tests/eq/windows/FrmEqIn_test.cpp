// The input equaliser window on a real editor window against the simulated
// processor: opening and tabs, the exact band frames of each control, the
// copies to the stereo partner, typed values, the peaking limit, stored bytes
// outside their fields, the marker drag and its lost or refused ends, Flat
// Eq, the filter-type dialog, the link boxes and closing.
#include "../../editor/EditorFixture.h"
#include "CurvePixels.h"
#include "ModalDriver.h"
#include "app/MDIFrmMain.h"
#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "eq/windows/FrmEqIn.h"
#include "eq/windows/GraphCanvas.h"
#include "eq/windows/InputPlot.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/OutputEq.h"
#include "params/Quantisers.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace testing_support;

namespace {

constexpr int WorkingProgram = 64; // processor address of Mem(0)
const QString Wait = QStringLiteral("Please wait the last requested operation to be accomplished");

class FrmEqInTest : public EditorFixture {
protected:
    void TearDown() override
    {
        window.reset();
        EditorFixture::TearDown();
    }

    // The editor of a TCP/IP processor and the window on input `in`.
    eq::FrmEqIn& open(int in)
    {
        editor = openTcp();
        EXPECT_TRUE(editor);
        return reopen(in);
    }
    eq::FrmEqIn& reopen(int in)
    {
        window.reset();
        window = std::make_unique<eq::FrmEqIn>(in, *editor);
        return *window;
    }

    // Input k in Mic mode, in the image, the record and the processor alike.
    void setMic(int k, bool equaliser)
    {
        model::DevMem[0].Mem[425] &= uint8_t(~(1u << k));
        sim().with([&](sim::Processor& p) { p.at(WorkingProgram + 425) &= uint8_t(~(1u << k)); });
        model::DevRec[0].MicLine[k] = 0;
        model::DevRec[0].FbkEqSel[k] = equaliser ? 1 : 0;
    }

    // Band bytes written into the image and the processor alike.
    void storeBytes(int addr, std::vector<uint8_t> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), model::DevMem[0].Mem.begin() + addr);
        sim().with([&](sim::Processor& p) {
            for (std::size_t n = 0; n < bytes.size(); ++n)
                p.at(WorkingProgram + addr + int(n)) = bytes[n];
        });
    }

    editor::FrmCtrl* editor = nullptr;
    std::unique_ptr<eq::FrmEqIn> window;
};

} // namespace

TEST_F(FrmEqInTest, OpeningShowsTheInputsModesAndSendsNothing)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    setMic(1, false);
    setMic(2, true);
    const std::size_t mark = frameLog().size();
    eq::Dragging = true; // a drag that lost its mouse-up ends here
    eq::FrmEqIn& win = reopen(3);
    EXPECT_FALSE(eq::Dragging);
    EXPECT_EQ(win.windowTitle(), "Inputs EQ");
    const auto name = [](int k) { return model::ChannelName[0][k].trimmed(); };
    EXPECT_EQ(win.SSTab1->tabText(0), name(0) + " - Line");
    EXPECT_EQ(win.SSTab1->tabText(1), name(1) + " - Mic");
    EXPECT_FALSE(win.SSTab1->isTabEnabled(1));
    EXPECT_EQ(win.SSTab1->tabText(2), name(2) + " - Mic");
    EXPECT_TRUE(win.SSTab1->isTabEnabled(2));
    EXPECT_EQ(win.SSTab1->currentIndex(), 3);
    EXPECT_EQ(win.Check13[1]->text(), name(1));
    EXPECT_EQ(win.Check13[0]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(win.Check13[1]->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(win.Text4[0]->text(), "1000");
    EXPECT_EQ(win.Text12[0]->text(), "0");
    EXPECT_EQ(win.Text5[0]->text(), "2.8");
    EXPECT_EQ(win.Text50[0]->text(), model::NumberText(model::BwTable[24]));
    EXPECT_EQ(win.Command3[0]->text(), "PEAK EQ");
    EXPECT_FALSE(win.Check3->isChecked());
    EXPECT_FALSE(win.Label5[0]->isVisibleTo(&win));
    EXPECT_TRUE(win.Option3->isChecked());
    EXPECT_TRUE(win.Label17[0]->isVisibleTo(&win));
    EXPECT_FALSE(win.Label9[0]->isVisibleTo(&win));
    EXPECT_EQ(model::DevRec[0].InBandFreq[2], 1000);
    // Controls are found by their names, as a screen reader finds them.
    auto* fader = win.findChild<QSlider*>("Slider2_1");
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->accessibleDescription(), "Slider2_1");
    EXPECT_EQ(fader->accessibleName(), "Band 2 gain fader");
    EXPECT_TRUE(win.findChild<QWidget*>("Picture1_0"));
    EXPECT_TRUE(win.findChild<QPushButton*>("Command2"));

    // Another tab reloads its input without sending; the tab shown does nothing.
    win.Check3->click();
    EXPECT_TRUE(win.Label5[0]->isVisibleTo(&win));
    win.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(win.SelIn, 2);
    win.Option4->click();
    EXPECT_FALSE(win.Label17[0]->isVisibleTo(&win));
    EXPECT_TRUE(win.Label9[0]->isVisibleTo(&win));
    EXPECT_TRUE(framesSince(mark).empty());
}

TEST_F(FrmEqInTest, TheEditorsEditButtonOpensTheWindowOnItsInput)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    bool busy = false;
    int shown = -1;
    OnNextModal([&](QWidget* d) {
        auto* win = qobject_cast<eq::FrmEqIn*>(d);
        ASSERT_TRUE(win);
        busy = model::CtrlBusy;
        shown = win->SSTab1->currentIndex();
        win->Command2->click();
    });
    editor->Command10[5]->click();
    EXPECT_TRUE(busy);
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(model::CtrlBusy);
}

// Whatever mode the window was left in, it opens on the magnitude curve under
// "Mag": a +12 dB band reopened shows as a red peak, not a blue S-curve.
TEST_F(FrmEqInTest, AReopenedWindowShowsTheMagnitudeCurve)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    OnNextModal([&](QWidget* d) {
        auto* win = qobject_cast<eq::FrmEqIn*>(d);
        ASSERT_TRUE(win);
        typeAndEnter(win->Text12[0], "12");
        win->Option4->click();
        win->Command2->click();
    });
    editor->Command10[0]->click();
    ASSERT_EQ(model::DevRec[0].InBandGain[0], 12);
    QImage picture;
    bool magnitude = false, magnitudeLabels = false;
    OnNextModal([&](QWidget* d) {
        auto* win = qobject_cast<eq::FrmEqIn*>(d);
        ASSERT_TRUE(win);
        picture = win->Picture1->Picture();
        magnitude = win->Option3->isChecked();
        magnitudeLabels = win->Label17[0]->isVisibleTo(win) && !win->Label9[0]->isVisibleTo(win);
        const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(win->grab().save(folder + "/input-equaliser-reopened.png"));
        win->Command2->click();
    });
    editor->Command10[0]->click();
    EXPECT_TRUE(magnitude);
    EXPECT_TRUE(magnitudeLabels);
    EXPECT_EQ(HighestPoint(picture, QColor(0, 0, 255)).row, -1); // no phase curve
    // The peak stands at 1 kHz, 12 dB above the 0 dB line (row 96, 3.2 rows a dB).
    const CurveTop peak = HighestPoint(picture, QColor(255, 0, 0));
    EXPECT_NEAR(peak.column, 326, 2);
    EXPECT_NEAR(peak.row, 96 - 12 * 3.2, 2);
}

TEST_F(FrmEqInTest, AFaderStepSendsTheBandPausesAndCopiesItToThePartner)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    const std::size_t paused = pauses->pauses().size();
    std::size_t mark = frameLog().size();
    QTest::keyClick(win.Slider2[1], Qt::Key_Down);
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 00 01 00 00 03 E8 18 17 F7",
                                                        "F0 46 00 05 01 01 00 00 03 E8 18 17 F7"}));
    ASSERT_EQ(pauses->pauses().size(), paused + 1);
    EXPECT_EQ(pauses->pauses().back(), 20);
    EXPECT_EQ(win.Text12[1]->text(), "-0.5");
    EXPECT_EQ(model::DevRec[0].InBandGain[1], -0.5);
    EXPECT_TRUE(model::CommIdle);

    // The Q step, the same way.
    mark = frameLog().size();
    win.UpDown3[2]->upButton()->click();
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 00 02 00 00 03 E8 19 18 F7",
                                                        "F0 46 00 05 01 02 00 00 03 E8 19 18 F7"}));
    EXPECT_EQ(win.Text5[2]->text(), "2.9");

    // Writes by code send nothing.
    mark = frameLog().size();
    {
        const model::FlagGuard updating(model::Updating, true);
        QTest::keyClick(win.Slider2[1], Qt::Key_Down);
    }
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, TypedValuesAreBoundedSnappedAndSent)
{
    eq::FrmEqIn& win = open(4);
    std::size_t mark = frameLog().size();
    typeAndEnter(win.Text12[0], "15");
    EXPECT_EQ(win.Text12[0]->text(), "12");
    EXPECT_EQ(win.Slider2[0]->position(), 0);
    // Once by the fader's own change, once by the Enter.
    EXPECT_EQ(hexSince(mark), std::vector<std::string>(2, "F0 46 00 05 04 00 00 00 03 E8 18 30 F7"));
    typeAndEnter(win.Text12[0], "-3.3");
    EXPECT_EQ(win.Text12[0]->text(), "-3.5");
    EXPECT_EQ(win.Slider2[0]->position(), 31);
    mark = frameLog().size();
    typeAndEnter(win.Text12[0], "-3.5");
    EXPECT_EQ(framesSince(mark).size(), 1u);

    mark = frameLog().size();
    typeAndEnter(win.Text4[1], "25000");
    EXPECT_EQ(win.Text4[1]->text(), "20000");
    typeAndEnter(win.Text4[1], "5");
    EXPECT_EQ(win.Text4[1]->text(), "20");
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 04 01 00 00 4E 20 18 18 F7",
                                                        "F0 46 00 05 04 01 00 00 00 14 18 18 F7"}));

    // Failures: the box's message, then its character; nothing is sent.
    mark = frameLog().size();
    messages->expect("  Incorrect frequency value", "Warning");
    typeAndEnter(win.Text4[1], "");
    EXPECT_EQ(win.Text4[1]->text(), "?");
    messages->expect("  Incorrect value", "Warning");
    QTest::keyClick(win.Text12[2], 'a');
    EXPECT_TRUE(win.Text12[2]->text().endsWith("?"));
    messages->expect("  Incorrect Q value", "Warning");
    QTest::keyClick(win.Text5[2], 'x');
    EXPECT_TRUE(win.Text5[2]->text().endsWith(" "));
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(messages->allConsumed());

    // Q: the first four characters in a point locale; an index already shown sends nothing.
    mark = frameLog().size();
    typeAndEnter(win.Text5[2], "1.234");
    EXPECT_EQ(win.UpDown3[2]->value(), 8);
    EXPECT_EQ(win.Text5[2]->text(), "1.2");
    typeAndEnter(win.Text5[2], "1.234");
    EXPECT_EQ(win.Text5[2]->text(), "1.234");
    typeAndEnter(win.Text50[2], "1");
    EXPECT_EQ(win.UpDown3[2]->value(), params::IndexBandwidth(1));
    EXPECT_EQ(win.Text50[2]->text(), model::NumberText(params::SnapBandwidth(1)));
    EXPECT_EQ(framesSince(mark).size(), 2u);
    expectMemoryEqualsImage();
}

// Leaving a box without Enter shows the stored state again: the gain of the
// fader, the frequency of the image (also after a refused value), the Q and
// bandwidth of the Q step.
TEST_F(FrmEqInTest, LeavingABoxRestoresItsText)
{
    eq::FrmEqIn& win = open(2);
    typeAndEnter(win.Text4[0], "12000");
    messages->expect(params::EqRefusedText, "EQ filter");
    typeAndEnter(win.Text5[0], "0.5");
    const std::size_t mark = frameLog().size();
    const struct {
        ui::NumBox* box;
        QString typed;
        QString restored;
    } cases[] = {{win.Text12[0], "7", "0"},
                 {win.Text4[0], "300", "12000"},
                 {win.Text5[0], "3.3", "2.8"},
                 {win.Text50[0], "2", model::NumberText(model::BwTable[24])}};
    for (const auto& c : cases) {
        c.box->setText(c.typed);
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(c.box, &leave);
        EXPECT_EQ(c.box->text(), c.restored) << c.typed.toStdString();
    }
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(messages->allConsumed());
}

// "1.2551" reads as 1.25 in a point locale (its first four characters) and
// whole in a comma locale, where the point typed becomes a comma.
TEST_F(FrmEqInTest, QTextsAreReadByTheLocalesRule)
{
    eq::FrmEqIn& win = open(1);
    typeAndEnter(win.Text5[0], "1.2551");
    EXPECT_EQ(win.UpDown3[0]->value(), 8);
    model::DecimalComma = 1;
    typeAndEnter(win.Text5[1], "1.2551");
    EXPECT_EQ(win.UpDown3[1]->value(), 9);
    EXPECT_EQ(win.Text5[1]->text(), "1,3");
    model::DecimalComma = 0;
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, BypassSendsTheMaskAndDisablesTheBand)
{
    eq::FrmEqIn& win = open(6);
    typeAndEnter(win.Text12[1], "4");
    std::size_t mark = frameLog().size();
    win.Command6[1]->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 05 06 01 02 00 03 E8 18 20 F7"});
    EXPECT_TRUE(win.Command6[1]->showsBypassed());
    EXPECT_EQ(model::DevRec[0].InBandGain[1], 0);
    for (QWidget* c :
         std::initializer_list<QWidget*>{win.Command3[1], win.Text12[1], win.Label5[1], win.Slider2[1],
                                         win.Text4[1], win.Text5[1], win.Text50[1], win.UpDown3[1]})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(win.Command6[1]->isEnabled());
    win.Command6[1]->click();
    EXPECT_FALSE(win.Command6[1]->showsBypassed());
    EXPECT_TRUE(win.Slider2[1]->isEnabled());
    EXPECT_EQ(model::DevRec[0].InBandGain[1], 4);
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, APeakingBandOverTheLimitIsRefusedRestoredAndNotCopied)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    typeAndEnter(win.Text4[0], "12000");
    const model::DevImage before = model::DevMem[0];
    const std::size_t mark = frameLog().size();
    messages->expect(params::EqRefusedText, "EQ filter");
    typeAndEnter(win.Text5[0], "0.5");
    EXPECT_TRUE(messages->allConsumed());
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Exclamation);
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(model::DevMem[0] == before);
    EXPECT_EQ(win.UpDown3[0]->value(), 24);
    EXPECT_EQ(win.Text5[0]->text(), "2.8");
    EXPECT_EQ(win.Text4[0]->text(), "12000");
    EXPECT_EQ(model::DevRec[0].InBandQ[0], 2.8);
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, StoredBandsAreShownAsTheImageHasThemWithoutTheMessage)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    // A peaking band the limit would refuse, bytes outside their fields, a shelf.
    storeBytes(480 + 4 * 32, {0, 0x4E, 0x20, 0, 60, 7, 0x01, 0xF4, 120, 24, 1, 0x00, 0x32, 10, 30});
    const model::DevImage before = model::DevMem[0];
    const std::size_t mark = frameLog().size();
    eq::FrmEqIn& win = reopen(4);
    EXPECT_TRUE(messages->messages().empty());
    EXPECT_EQ(win.Text4[0]->text(), "20000");
    EXPECT_EQ(win.Text5[0]->text(), "0.4");
    EXPECT_EQ(win.Slider2[0]->position(), 0);
    EXPECT_EQ(win.Text12[0]->text(), "12");
    EXPECT_EQ(model::DevRec[0].InBandFreq[0], 20000);
    EXPECT_EQ(model::DevRec[0].InBandGain[0], 12);
    EXPECT_EQ(win.Command3[1]->text(), "LoSHF Q");
    EXPECT_EQ(win.UpDown3[1]->value(), 96);
    EXPECT_EQ(eq::EqInType[1], 2);
    EXPECT_EQ(win.Command3[2]->text(), "HiSHF Q");
    EXPECT_EQ(win.Text4[2]->text(), "50");
    EXPECT_TRUE(model::DevMem[0] == before);
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, MicInputsAreEditedInTheirMicSet)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    setMic(5, true);
    eq::FrmEqIn& win = reopen(5);
    const std::size_t mark = frameLog().size();
    typeAndEnter(win.Text12[2], "-6");
    EXPECT_EQ(hexSince(mark), std::vector<std::string>(2, "F0 46 00 05 05 02 00 00 03 E8 18 0C F7"));
    EXPECT_EQ(model::DevMem[0].Mem[480 + 5 * 32 + 16 + 10 + 4], 12);
    EXPECT_EQ(model::DevMem[0].Mem[480 + 5 * 32 + 10 + 4], 24);
    expectMemoryEqualsImage();
}

// Marker placement and the drag's inverse of it, from the band at 1000 Hz and 0 dB.
TEST_F(FrmEqInTest, DragTable)
{
    eq::FrmEqIn& win = open(0);
    win.Check3->click();
    EXPECT_EQ(win.MarkerTwips(0), QPointF(4841.5283203125, 1501.5));
    const struct {
        double x, y;
        const char* gain; // the box: the fader's step once the fader moved
        double working;   // the gain drawn: the pointer's, to 0.1 dB
        int position;
        const char* freq;
        double top, left;
    } rows[] = {
        {60, 60, "0", 0, 24, "999", 1501.5, 4841.5283203125},
        {60, 90, "-0.5", -0.5, 25, "999", 1531.5, 4841.5283203125},
        {60, 73, "-0.5", -0.3, 25, "999", 1531.5, 4841.5283203125},
        {60, -30, "1.5", 1.5, 21, "999", 1411.5, 4841.5283203125},
        {2945, 60, "0", 0, 24, "9999", 1501.5, 7726.5283203125},
        {-2825, 60, "0", 0, 24, "99", 1501.5, 1956.5283203125},
        {100060, 60, "0", 0, 24, "19999", 1501.5, 8595},
        {-99940, 60, "0", 0, 24, "20", 1501.5, -60},
        // A step that moves the fader puts the marker where the sent band
        // is: the frequency catches up with the pointer on the next move.
        {100060, -99940, "12", 12, 0, "999", 781.5, 4841.5283203125},
        {-99940, 100060, "-12", -12, 48, "999", 2221.5, 4841.5283203125},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        typeAndEnter(win.Text12[0], "0");
        typeAndEnter(win.Text4[0], "1000");
        win.Label5_MouseDown(0);
        win.Label5_MouseMove(0, r.x, r.y);
        EXPECT_EQ(win.Text12[0]->text(), r.gain);
        EXPECT_EQ(win.Slider2[0]->position(), r.position);
        EXPECT_EQ(win.Text4[0]->text(), r.freq);
        EXPECT_EQ(win.MarkerTwips(0), QPointF(r.left, r.top));
        EXPECT_EQ(model::DevRec[0].InBandGain[0], r.working);
        EXPECT_EQ(model::DevRec[0].InBandFreq[0], model::ParseNumber(r.freq).value());
        win.Label5_MouseUp(0);
        EXPECT_FALSE(eq::Dragging);
        EXPECT_EQ(win.Text4[0]->text(), r.freq);
    }
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, ADragStepSendsAtTheFadersStepAndTheReleaseOnceMore)
{
    eq::FrmEqIn& win = open(2);
    win.Check3->click();
    std::size_t mark = frameLog().size();
    win.Label5_MouseDown(1);
    win.Label5_MouseMove(1, 60, 90); // half a dB down: the fader moves and the band goes out
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 05 02 01 00 00 03 E8 18 17 F7"});
    win.Label5_MouseMove(1, 60 + 2885, 60); // a decade up: a preview only
    EXPECT_EQ(framesSince(mark).size(), 1u);
    EXPECT_EQ(win.Text4[1]->text(), "9999");
    win.Label5_MouseUp(1);
    EXPECT_EQ(hexSince(mark).back(), "F0 46 00 05 02 01 00 00 27 0F 18 17 F7");
    // A click without movement sends nothing.
    mark = frameLog().size();
    win.Label5_MouseDown(1);
    win.Label5_MouseUp(1);
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

// The drag moves a Q 0.4 band above 4800 Hz and then half a dB down: the
// fader's apply is refused. Its message ends the drag; the band, its working
// values and its marker are the image's again, and nothing is stored or sent.
TEST_F(FrmEqInTest, ARejectedDragIsNeitherKeptNorDrawnNorSent)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    win.Check3->click();
    typeAndEnter(win.Text4[0], "4000");
    typeAndEnter(win.Text5[0], "0.4");
    typeAndEnter(win.Text12[0], "6");
    const model::DevImage before = model::DevMem[0];
    const QPointF placed = win.MarkerTwips(0);
    const std::size_t mark = frameLog().size();
    win.Label5_MouseDown(0);
    win.Label5_MouseMove(0, 60 + 500, 60);
    EXPECT_GT(win.Text4[0]->text().toInt(), 4800);
    messages->expect(params::EqRefusedText, "EQ filter");
    win.Label5_MouseMove(0, 60, 90);
    EXPECT_TRUE(messages->allConsumed());
    EXPECT_FALSE(eq::Dragging);
    EXPECT_FALSE(eq::DragMoved);
    EXPECT_EQ(win.Text4[0]->text(), "4000");
    EXPECT_EQ(win.Slider2[0]->position(), 12);
    EXPECT_EQ(win.Text12[0]->text(), "6");
    EXPECT_EQ(win.MarkerTwips(0), placed);
    EXPECT_EQ(model::DevRec[0].InBandFreq[0], 4000);
    EXPECT_EQ(model::DevRec[0].InBandGain[0], 6);
    // The graph shows the stored band again, not the preview.
    const eq::Curve drawn = eq::EqInGraph.EqInBandMag[0];
    eq::GraphBandEqIn(0, {win.Picture1, win.Option3->isChecked(), win.SelIn}, 0);
    EXPECT_EQ(drawn, eq::EqInGraph.EqInBandMag[0]);
    // Hovering afterwards, and the release, send nothing.
    win.Label5_MouseMove(0, 60, 200);
    win.Label5_MouseUp(0);
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(model::DevMem[0] == before);
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, ADragEndsOnAMoveWithNoButtonOnFocusLossAndWhenTheWindowCloses)
{
    eq::FrmEqIn& win = open(1);
    win.Check3->click();
    QLabel* marker = win.Label5[0];
    const QPointF centre(4, 4); // 60 twips: the marker's centre

    // The release went to a message box: the next move with no button ends the drag.
    std::size_t mark = frameLog().size();
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, -4), Qt::LeftButton); // 60 twips up: +1 dB
    EXPECT_EQ(framesSince(mark).size(), 1u);
    mouse(marker, QEvent::MouseMove, centre, Qt::NoButton);
    EXPECT_FALSE(eq::Dragging);
    EXPECT_EQ(framesSince(mark).size(), 2u);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, 3), Qt::NoButton); // hovering drags nothing
    EXPECT_EQ(framesSince(mark).size(), 2u);
    EXPECT_EQ(win.Text12[0]->text(), "1");

    // Focus lost in the middle of a drag: the band as the image holds it.
    mark = frameLog().size();
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(marker, QEvent::MouseMove, centre + QPointF(30, 0), Qt::LeftButton);
    EXPECT_NE(win.Text4[0]->text(), "999");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(marker, &focusOut);
    EXPECT_FALSE(eq::Dragging);
    EXPECT_EQ(win.Text4[0]->text(), "999");
    EXPECT_EQ(model::DevRec[0].InBandFreq[0], 999);
    mouse(marker, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    EXPECT_TRUE(framesSince(mark).empty());

    // Closing ends a drag too.
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    EXPECT_TRUE(eq::Dragging);
    win.show();
    win.close();
    EXPECT_FALSE(eq::Dragging);
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, FlatEqAsksThenFlattensTheBandsAndThePartnersGains)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    typeAndEnter(win.Text12[0], "6");
    win.Command6[2]->click();
    std::size_t mark = frameLog().size();
    messages->expect("               Are you sure ? ", "Flat Eq", ui::MsgAnswer::No);
    win.Command1->click();
    EXPECT_TRUE(framesSince(mark).empty());
    messages->expect("               Are you sure ? ", "Flat Eq", ui::MsgAnswer::Yes);
    win.Command1->click();
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{
                                  "F0 46 00 05 00 00 04 00 03 E8 18 18 F7", // the fader's own change
                                  "F0 46 00 05 01 00 04 00 03 E8 18 18 F7", // and its copy
                                  "F0 46 00 05 00 00 04 00 03 E8 18 18 F7",
                                  "F0 46 00 05 00 01 04 00 03 E8 18 18 F7",
                                  "F0 46 00 05 00 02 04 00 03 E8 18 18 F7",
                                  "F0 46 00 05 01 00 04 00 03 E8 18 18 F7", // the gains to the partner
                                  "F0 46 00 05 01 01 04 00 03 E8 18 18 F7",
                                  "F0 46 00 05 01 02 04 00 03 E8 18 18 F7",
                              }));
    EXPECT_EQ(win.Text12[0]->text(), "0");
    EXPECT_TRUE(win.Command6[2]->showsBypassed());
    EXPECT_EQ(win.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, TheFilterTypeDialogChangesTheTypeOfAnInputBand)
{
    eq::FrmEqIn& win = open(3);
    std::size_t mark = frameLog().size();
    OnNextModal([](QWidget* d) {
        EXPECT_EQ(ChildOf<QLabel>(d, "Label1")->text(), "Type Filter 3");
        ChildOf<QComboBox>(d, "Combo1")->setCurrentIndex(1);
        ChildOf<QPushButton>(d, "Command1_0")->click();
    });
    win.Command3[2]->click();
    EXPECT_EQ(eq::SelFilterFromEqIn, 0);
    EXPECT_EQ(win.Command3[2]->text(), "HiSHF Q");
    EXPECT_EQ(eq::EqInType[2], 1);
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 05 03 02 00 01 03 E8 18 18 F7"});
    mark = frameLog().size();
    OnNextModal([](QWidget* d) { ChildOf<QPushButton>(d, "Command1_1")->click(); });
    win.Command3[2]->click();
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(win.Command3[2]->text(), "HiSHF Q");
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, ALinkBoxTicksTheStereoPartnerHereAndInTheEditor)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][1] = true;
    const std::size_t mark = frameLog().size();
    win.Check13[2]->click();
    for (int k : {2, 3}) {
        EXPECT_TRUE(win.Check13[k]->isChecked());
        EXPECT_TRUE(editor->Check13[k]->isChecked());
        EXPECT_EQ(model::InLinked[0][k], 1);
        EXPECT_EQ(win.Check13[k]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(editor->Check13[k]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    win.Check13[3]->click();
    EXPECT_FALSE(editor->Check13[2]->isChecked());
    EXPECT_EQ(model::InLinked[0][2], 0);
    EXPECT_EQ(win.Check13[2]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(framesSince(mark).empty());

    // A group of the shown input's mode gets the band, in rising order.
    for (int k : {0, 4, 6})
        win.Check13[k]->click();
    const std::size_t copies = frameLog().size();
    QTest::keyClick(win.Slider2[0], Qt::Key_Up);
    const std::vector<std::string> frames = hexSince(copies);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].substr(0, 17), "F0 46 00 05 04 00");
    EXPECT_EQ(frames[2].substr(0, 17), "F0 46 00 05 06 00");
    expectMemoryEqualsImage();
}

TEST_F(FrmEqInTest, AFailedExchangeStopsTheCopyAndExitWaitsForTheOperation)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    sim().addFault(*sim::FaultRule::parse("drop@" + std::to_string(sim().framesReceived() + 1)));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    const std::size_t mark = frameLog().size();
    QTest::keyClick(win.Slider2[0], Qt::Key_Down);
    EXPECT_TRUE(messages->allConsumed());
    EXPECT_LE(framesSince(mark).size(), 1u); // no copy to the partner
    EXPECT_TRUE(model::CommIdle);

    win.show();
    model::CommIdle = false;
    messages->expect(Wait, "Close window");
    win.Command2->click();
    EXPECT_TRUE(win.isVisible());
    messages->expect(Wait, "Close window");
    win.close();
    EXPECT_TRUE(win.isVisible());
    model::CommIdle = true;
    win.Command2->click();
    EXPECT_FALSE(win.isVisible());
    EXPECT_TRUE(messages->allConsumed());
}

// On a serial link a failure leaves CommError clear; the copy stops all the same.
TEST_F(FrmEqInTest, AFailedSerialExchangeStopsTheCopyToo)
{
    editor = openUsb();
    ASSERT_TRUE(editor);
    eq::FrmEqIn& win = reopen(0);
    model::StereoLinkIn[0][0] = true;
    sim().addFault(*sim::FaultRule::parse("silent@" + std::to_string(sim().framesReceived() + 1)));
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    const std::size_t mark = frameLog().size();
    win.Command6[0]->click();
    EXPECT_TRUE(messages->allConsumed());
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 05 00 00 01 00 03 E8 18 18 F7"});
    EXPECT_FALSE(model::CommError);
    EXPECT_TRUE(model::CommIdle);
}

TEST_F(FrmEqInTest, PictureOfTheWindow)
{
    eq::FrmEqIn& win = open(0);
    model::StereoLinkIn[0][0] = true;
    win.Check13[0]->click();
    const char* gains[3] = {"6", "-4.5", "3"};
    const char* freqs[3] = {"80", "1200", "8000"};
    for (int b = 0; b < 3; ++b) {
        typeAndEnter(win.Text4[b], freqs[b]);
        typeAndEnter(win.Text12[b], gains[b]);
    }
    typeAndEnter(win.Text5[1], "1.4");
    win.Check3->click();
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(win.grab().save(folder + "/input-equaliser.png"));
    win.Option4->click();
    EXPECT_TRUE(win.grab().save(folder + "/input-equaliser-phase.png"));
    expectMemoryEqualsImage();
}

// The summed curve is drawn over the whole width of the graph, up to 20 kHz,
// as the output graphs are.
TEST_F(FrmEqInTest, TheMagnitudeCurveRunsToTheRightEdge)
{
    eq::FrmEqIn& win = open(0);
    typeAndEnter(win.Text4[2], "8000");
    typeAndEnter(win.Text12[2], "3");
    const QImage& picture = win.Picture1->Picture();
    const auto red = [&](int x) {
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
        return false;
    };
    for (int x : {0, 300, 540, 560, 575})
        EXPECT_TRUE(red(x)) << "column " << x;
}

// The input graph keeps the output graphs' one rule: with the main window
// loaded, a +10 dB peak at 1 kHz lies where the 1 kHz and +10 dB grid lines
// cross, and each frequency mark stands under its column.
TEST_F(FrmEqInTest, OneKilohertzPlotsUnderItsMark)
{
    app::MDIFrmMain main;
    ASSERT_TRUE(main.MDIForm_Load());
    eq::FrmEqIn& win = open(0);
    typeAndEnter(win.Text4[0], "1000");
    typeAndEnter(win.Text5[0], "10");
    typeAndEnter(win.Text12[0], "10");
    ASSERT_EQ(win.Text12[0]->text(), "10");
    const QImage& picture = win.Picture1->Picture();
    const CurveTop peak = HighestPoint(picture, QColor(255, 0, 0));
    EXPECT_NEAR(peak.column, 326, 1.5);
    EXPECT_EQ(peak.row, 63); // row 64, two pixels wide upwards
    EXPECT_EQ(TopRow(picture, 10, QColor(255, 0, 0)), 94);
    const char* texts[4] = {"20Hz", "100Hz", "1KHz", "10KHz"};
    const int columns[4] = {0, 134, 326, 517};
    for (int n = 0; n < 4; ++n) {
        const QRect r = win.Label4[n]->geometry().translated(-win.Picture1->pos());
        EXPECT_EQ(win.Label4[n]->text(), texts[n]);
        EXPECT_GE(r.top(), win.Picture1->height());
        if (n == 0)
            EXPECT_EQ(r.left(), 0);
        else
            EXPECT_NEAR(r.left() + r.width() / 2.0, columns[n] + 0.5, 1.0) << texts[n];
        EXPECT_EQ(picture.pixelColor(columns[n], 180), QColor(Qt::black)) << texts[n];
    }
}

// A Mic input whose feedback suppressor is chosen has a tab that cannot be
// picked; opened on that input, the window still shows its own Mic bands.
TEST_F(FrmEqInTest, OpenedOnAnInputWhoseTabCannotBePickedShowsItsBands)
{
    editor = openTcp();
    ASSERT_TRUE(editor);
    setMic(0, false);
    storeBytes(480 + 16, {1, 0x01, 0xF4, 10, 30}); // band 1 of input 1's Mic set: 500 Hz
    eq::FrmEqIn& win = reopen(0);
    EXPECT_FALSE(win.SSTab1->isTabEnabled(0));
    EXPECT_EQ(win.SSTab1->currentIndex(), 0);
    EXPECT_EQ(win.SelIn, 0);
    EXPECT_EQ(win.Text4[0]->text(), "500");
    EXPECT_EQ(win.Command3[0]->text(), "HiSHF Q");
}
