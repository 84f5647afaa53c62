// The output equaliser controls driven through the real window against the
// simulated processor: the exact band frames, a typed gain and "Flat Eq" on
// a link group, the peaking limit and what a refusal shows, the filter-type
// dialog, and a band marker dragged on the graph.
#include "EditorFixture.h"
#include "ModalDriver.h"
#include "editor/GraphView.h"
#include "eq/EqHandOver.h"
#include "eq/GraphScale.h"
#include "eq/windows/FrmSelFilter.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/OutputEq.h"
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
#include <QTest>

using namespace testing_support;

namespace {

// Drives the output equaliser of an editor window against a simulated processor and checks each
// change against the exact frames logged since a mark and against the window's boxes, sliders and
// captions; most tests end with expectMemoryEqualsImage. A value that is typed or dragged is
// snapped, shown, stored in DevRec and sent. A band on an output in the link group, set through
// OutLinked or the Check13 boxes, goes out again for each linked output. A refused peaking band
// sends nothing, shows EqRefusedText and rebuilds the band from the stored bytes. Modal dialogs
// are answered through OnNextModal and message boxes through messages->expect, and both are set
// before the action that opens them.
class OutputEqTest : public EditorFixture {};

} // namespace

TEST_F(OutputEqTest, TypedGainSnapsToHalfDecibelsAndReachesTheLinkGroup)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    auto* box = find<ui::NumBox>(w, "Text12_2");
    // The box found by its object name is the same widget as Text12[2], so typing into it runs the
    // window's own handler.
    ASSERT_EQ(box, w->Text12[2]);
    // Outputs 1 and 3 in the link group, ticked as a person does: the band
    // goes out on output 1, then the same band on output 3.
    find<QCheckBox>(w, "Check13_8")->click();
    find<QCheckBox>(w, "Check13_10")->click();
    std::size_t mark = frameLog().size();
    typeAndEnter(box, "3.3");
    // 3.3 snaps up to 3.5, and the slider reads 17 because its position is (12 - gain) × 2: 3.5
    // gives 17, 6 gives 12 and -12 gives 48.
    EXPECT_EQ(box->text(), "3.5");
    EXPECT_EQ(w->Slider2[2]->position(), 17);
    // The two frames differ only in their fifth byte; the first is for output 1.
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 08 02 00 00 03 E8 18 1F F7",
                                                        "F0 46 00 05 0A 02 00 00 03 E8 18 1F F7"}));
    EXPECT_EQ(w->Label100[200]->toolTip(), "~~~~~~");
    // The index-12 box and slider are expected to follow the same value.
    EXPECT_EQ(w->Text12[12]->text(), "3.5");
    EXPECT_EQ(w->Slider2[12]->position(), 17);
    expectMemoryEqualsImage();

    struct Case {
        const char* typed;
        const char* shown;
        int position;
    } cases[] = {{"3.2", "3", 18}, {"13", "12", 0}, {"-20", "-12", 48}, {"3.25", "3", 18}, {"+6", "6", 12}};
    for (const Case& c : cases) {
        typeAndEnter(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << c.typed;
        EXPECT_EQ(w->Slider2[2]->position(), c.position) << c.typed;
        EXPECT_EQ(w->Text12[12]->text(), c.shown) << c.typed;
        EXPECT_EQ(w->Slider2[12]->position(), c.position) << c.typed;
    }
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, PeakingLimitRefusesWithItsMessageAndRebuildsTheBand)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // The limit depends on the Q step: step 6 admits up to 12000 Hz and step 0 up to 4800 Hz, and
    // each refuses one hertz more.
    struct Case {
        int q;
        const char* f;
        bool admitted;
    } cases[] = {{6, "12000", true}, {6, "12001", false}, {0, "4800", true}, {0, "4801", false}};
    // Output 2 is linked with output 4: an admitted band goes out on both.
    model::OutLinked[0][1] = 1;
    model::OutLinked[0][3] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        // At 1000 Hz every Q passes: the Q step first (its own frame), then the frequency typed.
        typeAndEnter(w->Text4[7], "1000");
        // StepBy moves one step at a time toward the wanted Q, and each step sends its own frame,
        // so this runs before the mark and those frames are not counted.
        while (w->UpDown3[7]->value() != c.q)
            w->UpDown3[7]->StepBy(w->UpDown3[7]->value() < c.q ? 1 : -1);
        const std::size_t mark = frameLog().size();
        const std::size_t seen = messages->messages().size();
        // The expectation comes before the typing because the refusal's message box opens during
        // the handler.
        if (!c.admitted)
            messages->expect(params::EqRefusedText, "EQ filter");
        typeAndEnter(w->Text4[7], c.f);
        // An admitted band sends two frames, one per linked output; a refusal sends none.
        EXPECT_EQ(framesSince(mark).size(), c.admitted ? 2u : 0u);
        EXPECT_EQ(messages->messages().size(), seen + (c.admitted ? 0 : 1));
        // Text4[17] is expected to match Text4[7] whether or not the band was admitted.
        EXPECT_EQ(w->Text4[7 + 10]->text(), w->Text4[7]->text());
        if (!c.admitted) {
            EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Exclamation);
            // the box shows the stored frequency again, the record the stored band
            EXPECT_EQ(w->Text4[7]->text(), QString::number(model::DevMem[0].Mem[19 + 52 + 10 + 1] * 256 +
                                                           model::DevMem[0].Mem[19 + 52 + 10 + 2]));
            // BandFreq is rebuilt from the same stored band, so it equals the restored box text.
            EXPECT_EQ(model::DevRec[0].BandFreq[7], w->Text4[7]->text().toDouble());
        }
    }
    EXPECT_TRUE(messages->allConsumed());
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, RefusedQStepPutsEveryBoxBackFromTheImage)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // The Q is walked down to step 6 and the band set to 12000 Hz, the highest frequency step 6
    // admits.
    while (w->UpDown3[0]->value() != 6)
        w->UpDown3[0]->StepBy(-1);
    typeAndEnter(w->Text4[0], "12000");
    w->Command6[0]->click(); // bypassed, then back: the colour follows the image
    w->Command6[0]->click();
    // Output 1 linked with output 2: a refusal goes out on neither.
    model::OutLinked[0][0] = 1;
    model::OutLinked[0][1] = 1;
    const std::size_t mark = frameLog().size();
    messages->expect(params::EqRefusedText, "EQ filter");
    w->UpDown3[0]->StepBy(-1); // Q 0.9 cannot take 12000 Hz
    EXPECT_TRUE(framesSince(mark).empty());
    // After the refusal the step stays at 6 and every box is written again from the image: Q "1",
    // bandwidth from BwTable[6], frequency 12000, and BandQ 1.0.
    EXPECT_EQ(w->UpDown3[0]->value(), 6);
    EXPECT_EQ(w->Text5[0]->text(), "1");
    EXPECT_EQ(w->Text50[0]->text(), model::NumberText(model::BwTable[6]));
    EXPECT_EQ(w->Text4[0]->text(), "12000");
    EXPECT_EQ(model::DevRec[0].BandQ[0], 1.0);
    // After the two clicks the bypass button shows the state the image holds, which is not
    // bypassed.
    EXPECT_FALSE(w->Command6[0]->showsBypassed());
    EXPECT_TRUE(messages->allConsumed());
}

TEST_F(OutputEqTest, BypassTwiceRestoresColourAndMaskBit)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    w->Command6[13]->click();
    EXPECT_TRUE(w->Command6[13]->showsBypassed());
    // The slider is disabled while its band is bypassed.
    EXPECT_FALSE(w->Slider2[13]->isEnabled());
    // Bypassing band 13 sets byte 58 + 104 of the memory to 0x08. The two frames differ only in
    // their seventh byte, 08 and then 00.
    EXPECT_EQ(model::DevMem[0].Mem[58 + 104], 0x08);
    w->Command6[13]->click();
    EXPECT_FALSE(w->Command6[13]->showsBypassed());
    EXPECT_TRUE(w->Slider2[13]->isEnabled());
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 0A 03 08 00 03 E8 18 18 F7",
                                                        "F0 46 00 05 0A 03 00 00 03 E8 18 18 F7"}));
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, QAndBandwidthEntriesMoveTheQStep)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    struct Case {
        const char* box;
        const char* typed;
        int q;
        const char* q_text;
    } cases[] = {{"Text5_4", "1.23", 8, "1.2"}, {"Text5_4", "12", 96, "10"}, {"Text5_4", "0.3", 0, "0.4"},
                 {"Text50_4", "1", 10, "1.4"},  {"Text50_4", "5", 0, "0.4"}, {"Text50_4", "0.1", 96, "10"}};
    for (const Case& c : cases) {
        typeAndEnter(find<ui::NumBox>(w, c.box), c.typed);
        EXPECT_EQ(w->UpDown3[4]->value(), c.q) << c.box << " " << c.typed;
        EXPECT_EQ(w->Text5[4]->text(), c.q_text) << c.box << " " << c.typed;
    }
    // The Q already set sends nothing.
    const std::size_t mark = frameLog().size();
    // Typing the Q that the step already shows sends no frame.
    typeAndEnter(w->Text5[4], "10");
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, FlatEqSetsTheLinkedOutputsWithoutTheFadersOwnHandlers)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    typeAndEnter(w->Text12[1], "6");
    typeAndEnter(w->Text12[11], "-3");
    model::OutLinked[0][0] = 1;
    model::OutLinked[0][2] = 1;
    // Each expectation carries its answer: No first, which must leave everything unsent.
    messages->expect("               Are you sure ? ", "Flat Eq", ui::MsgAnswer::No);
    std::size_t mark = frameLog().size();
    w->Command1[0]->click();
    EXPECT_TRUE(framesSince(mark).empty());

    messages->expect("               Are you sure ? ", "Flat Eq", ui::MsgAnswer::Yes);
    w->Command1[0]->click();
    const auto frames = hexSince(mark);
    // With outputs 1 and 3 linked, Yes sends ten frames. Indexes 1 and 6 carry the same band for
    // the two outputs and differ only in their fifth byte. Slider2[1] at 24 is gain 0 by (12 - 0)
    // × 2, and Text12[11], typed as -3 above, is flattened too.
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames[1], "F0 46 00 05 08 01 00 00 03 E8 18 18 F7");
    EXPECT_EQ(frames[6], "F0 46 00 05 0A 01 00 00 03 E8 18 18 F7");
    EXPECT_EQ(w->Slider2[1]->position(), 24);
    EXPECT_EQ(w->Text12[11]->text(), "0");
    EXPECT_EQ(w->Label100[200]->toolTip(), "Flat");
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, FilterTypeDialogAppliesTheTypeAndLinksIt)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][5] = 1;
    std::size_t mark = frameLog().size();
    QString label;
    // The callback runs on the dialog when it opens. It reads the title label, checks that the
    // combo starts at index 0, picks index 1 and presses Command1_0.
    OnNextModal([&](QWidget* d) {
        label = ChildOf<QLabel>(d, "Label1")->text();
        EXPECT_EQ(ChildOf<QComboBox>(d, "Combo1")->currentIndex(), 0);
        ChildOf<QComboBox>(d, "Combo1")->setCurrentIndex(1);
        ChildOf<QPushButton>(d, "Command1_0")->click();
    });
    w->Command3[13]->click();
    EXPECT_EQ(label, "Type Filter 4");
    EXPECT_EQ(w->Command3[13]->text(), "HiSHF Q");
    // The band, then the same band of the linked output 6.
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 05 0A 03 00 01 03 E8 18 18 F7",
                                                        "F0 46 00 05 0D 03 00 01 03 E8 18 18 F7"}));
    // Command3[28] is expected to take the same caption as Command3[13].
    EXPECT_EQ(w->Command3[28]->text(), "HiSHF Q");

    // Cancel keeps everything.
    mark = frameLog().size();
    // Command1_1 closes the dialog and leaves the type unchanged.
    OnNextModal([](QWidget* d) { ChildOf<QPushButton>(d, "Command1_1")->click(); });
    w->Command3[13]->click();
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(w->Command3[13]->text(), "HiSHF Q");
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, PeakingRefusedFromTheDialogKeepsTheShelfAndLinksNothing)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::OutLinked[0][2] = 1;
    model::OutLinked[0][5] = 1;
    // Band 10 first becomes a shelf with index 2, then takes step 0 and 15000 Hz, which is above
    // the 4800 Hz that step 0 admits in the peaking test.
    OnNextModal([](QWidget* d) {
        ChildOf<QComboBox>(d, "Combo1")->setCurrentIndex(2);
        ChildOf<QPushButton>(d, "Command1_0")->click();
    });
    w->Command3[10]->click();
    while (w->UpDown3[10]->value() != 0)
        w->UpDown3[10]->StepBy(-1);
    typeAndEnter(w->Text4[10], "15000");
    const std::size_t mark = frameLog().size();
    messages->expect(params::EqRefusedText, "EQ filter");
    OnNextModal([](QWidget* d) {
        ChildOf<QComboBox>(d, "Combo1")->setCurrentIndex(0);
        ChildOf<QPushButton>(d, "Command1_0")->click();
    });
    // Going back to index 0 is refused with EqRefusedText, so no frame goes out and the shelf
    // caption, the caption on Command3[25] and OutEqType 2 all stay.
    w->Command3[10]->click();
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(w->Command3[10]->text(), "LoSHF Q");
    EXPECT_EQ(w->Command3[25]->text(), "LoSHF Q");
    EXPECT_EQ(model::OutEqType[0][10], 2);
    EXPECT_TRUE(messages->allConsumed());
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, StoredTypeOutsideTheListShowsNoCaptionAndStays)
{
    // Program byte 19 is set to 3 before connecting; it is read back as DevMem[0].Mem[19], and the
    // list has no caption for that value.
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) { p.at(sim::addr::Program + 19) = 3; });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Command3[0]->text(), "");
    EXPECT_EQ(model::DevMem[0].Mem[19], 3);
    // The gain slider is disabled while the frequency box stays enabled.
    EXPECT_FALSE(w->Slider2[0]->isEnabled());
    EXPECT_TRUE(w->Text4[0]->isEnabled());
}

TEST_F(OutputEqTest, MarkerDragPreviewsThenSendsOneFrameOnRelease)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->SetTab(1);
    // Ticking Check3[0] is expected to show the band's marker and set ViewFlags[30] to 1.
    w->Check3[0]->click();
    EXPECT_TRUE(w->Label5[0]->isVisibleTo(w));
    EXPECT_EQ(model::DevMem[0].ViewFlags[30], 1);
    typeAndEnter(w->Text12[0], "6");
    QLabel* marker = w->Label5[0];
    std::size_t mark = frameLog().size();
    const QPointF centre(4, 4); // 60 twips: the marker's centre
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    EXPECT_TRUE(eq::Dragging);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, 2), Qt::LeftButton); // 30 twips down
    // 4 px is 60 twips, so one pixel is 15 twips; 2 px down is 30 twips, which lowers the gain by
    // half a decibel, from 6 to 5.5, and puts the slider at (12 - 5.5) × 2 = 13.
    EXPECT_EQ(w->Text12[0]->text(), "5.5");
    EXPECT_EQ(w->Slider2[0]->position(), 13);
    EXPECT_EQ(model::DevRec[0].BandGain[0], 5.5);
    // During the drag the window and DevRec follow, but no frame goes out until the release.
    EXPECT_TRUE(framesSince(mark).empty());
    // A move far up and right is clamped at 19999 Hz and a gain of 12.
    mouse(marker, QEvent::MouseMove, centre + QPointF(1000, -1000), Qt::LeftButton);
    EXPECT_EQ(w->Text4[0]->text(), "19999");
    EXPECT_EQ(w->Text12[0]->text(), "12");
    mouse(marker, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    EXPECT_FALSE(eq::Dragging);
    // The release sends one frame carrying the last dragged values.
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 05 08 00 00 00 4E 1F 18 30 F7"});
    EXPECT_EQ(model::DevRec[0].BandFreq[0], 19999);
    expectMemoryEqualsImage();
}

TEST_F(OutputEqTest, DragEndsOnAMoveWithNoButtonAndIsCalledOffOnFocusLoss)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->SetTab(1);
    w->Check3[0]->click();
    QLabel* marker = w->Label5[0];
    const QPointF centre(4, 4);

    // The release went to a message box: the next move with no button ends the drag.
    std::size_t mark = frameLog().size();
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, -4), Qt::LeftButton);
    // 4 px up is 60 twips, which by the rate above is 1 dB, so the gain later reads "1". The move
    // with no button ends the drag and sends the band as one frame.
    mouse(marker, QEvent::MouseMove, centre, Qt::NoButton);
    EXPECT_FALSE(eq::Dragging);
    EXPECT_EQ(framesSince(mark).size(), 1u);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, 3), Qt::NoButton); // hovering drags nothing
    EXPECT_EQ(framesSince(mark).size(), 1u);
    const QString gain = w->Text12[0]->text();
    EXPECT_EQ(gain, "1");

    // Focus lost in the middle of a drag: nothing sent, the band as the image holds it.
    mark = frameLog().size();
    mouse(marker, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(marker, QEvent::MouseMove, centre + QPointF(0, -8), Qt::LeftButton);
    EXPECT_NE(w->Text12[0]->text(), gain);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Losing focus calls the drag off: the box and BandGain go back to 1, as the image holds, and
    // the release that follows sends nothing.
    QApplication::sendEvent(marker, &focusOut);
    EXPECT_FALSE(eq::Dragging);
    EXPECT_EQ(w->Text12[0]->text(), gain);
    EXPECT_EQ(model::DevRec[0].BandGain[0], 1);
    mouse(marker, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    EXPECT_TRUE(framesSince(mark).empty());
    expectMemoryEqualsImage();
}

// A box's restore and the graph view's step run with no handler frame: they
// keep to their own window's slot while another window is the current one.
TEST_F(OutputEqTest, AWindowNotCurrentKeepsToItsOwnSlot)
{
    editor::FrmCtrl* first = openOffline(0);
    editor::FrmCtrl* second = openOffline(1);
    ASSERT_TRUE(first && second);
    typeAndEnter(first->Text4[0], "2000");
    ASSERT_EQ(first->Text4[0]->text(), "2000");
    ASSERT_NE(params::EqBandFromImage(model::DevMem[1], 0).frequencyText, "2000");
    // LoadCorrectWindow on the second window makes slot 1 current, so first is no longer the
    // current window.
    second->LoadCorrectWindow();
    ASSERT_EQ(model::CurDev, 1);

    // setTextSilently changes the text without running its handler. The tab focus-out then
    // restores from slot 0's band, giving back 2000 and not slot 1's value.
    first->Text4[0]->setTextSilently("5");
    QFocusEvent byTab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(first->Text4[0], &byTab);
    EXPECT_EQ(first->Text4[0]->text(), "2000");

    const float otherStep = eq::OutStep[1][0];
    // The step is stored as (value + 1) × 0.5 in the first window's slot only, and Label16 shows
    // ten times that value after a space.
    first->UpDown4[0]->StepBy(1);
    EXPECT_EQ(eq::OutStep[0][0], (first->UpDown4[0]->value() + 1) * 0.5f);
    EXPECT_EQ(eq::OutStep[1][0], otherStep);
    EXPECT_EQ(first->Label16[0]->text(), " " + model::NumberText(eq::OutStep[0][0] * 10.0f));
}

TEST_F(OutputEqTest, PictureOfAnOutputPageWithItsResponse)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->SetTab(1);
    // SSTab1_Click is called directly so that the page's click handler runs for tab 1.
    editor::SSTab1_Click(*w);
    w->Check3[0]->click();
    const char* gains[5] = {"9", "-6", "4.5", "-3", "7"};
    const char* freqs[5] = {"40", "180", "1000", "4500", "12000"};
    // Five bands with assorted frequencies and gains, then band 0 turned to type index 2 through
    // the dialog, give the response in the picture.
    for (int b = 0; b < 5; ++b) {
        typeAndEnter(w->Text4[b], freqs[b]);
        typeAndEnter(w->Text12[b], gains[b]);
    }
    OnNextModal([](QWidget* d) {
        ChildOf<QComboBox>(d, "Combo1")->setCurrentIndex(2);
        ChildOf<QPushButton>(d, "Command1_0")->click();
    });
    w->Command3[0]->click();
    EXPECT_EQ(w->Label5[7]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(w->Label5[24]->palette().color(QPalette::Window), QColor(255, 224, 192));
    // The picture goes to the folder named by an environment variable, or to /tmp/shots, which is
    // created if missing, and the save must succeed.
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + "/output1-equaliser.png"));
    expectMemoryEqualsImage();
}
