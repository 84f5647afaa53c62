// The ducker window on a real editor window against the simulated processor:
// what it shows and sends on opening, each slider's byte, text and frame, the
// priority boxes mirrored onto the editor with both Confirm buttons, a failed
// Confirm, and an editor that a failure closed.
#include "../../editor/DynamicsFixture.h"
#include "dynamics/windows/FrmDucker.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "params/gui/AutoMixerDuckerGui.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

class FrmDuckerTest : public DynamicsFixture {};

} // namespace

TEST_F(FrmDuckerTest, OpensOnTheStoredTimesAndLevels)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // The mark is taken before the window is built, so the frames its opening sends are counted.
    const std::size_t mark = frameLog().size();
    dynamics::FrmDucker ducker(*w);
    EXPECT_EQ(ducker.windowTitle(), "Ducker edit parameters");
    // There is no entry for index 4, which the loop skips.
    const char* const texts[] = {"30", "11", "3", "-40", nullptr, "-74"};
    for (int i : {0, 1, 2, 3, 5})
        EXPECT_EQ(ducker.Text1[size_t(i)]->text(), texts[i]) << i;
    // Sliders can also be found by object name.
    EXPECT_EQ(ducker.findChild<ui::Slider*>("Slider1_5"), ducker.Slider1[5]);
    // Each slider that moved to show its byte sent it once more, unchanged.
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 67 00 00 00 00 00 00 00 02 F7",
                                                        "F0 46 00 68 00 00 00 00 00 00 0A 02 F7",
                                                        "F0 46 00 68 00 00 00 00 00 00 0A 02 F7",
                                                        "F0 46 00 69 00 00 00 00 00 06 04 00 F7",
                                                        "F0 46 00 69 00 00 00 00 00 06 04 00 F7"}));
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmDuckerTest, EachSliderStoresItsByteAndSendsItsFrame)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    dynamics::FrmDucker ducker(*w);
    struct Case {
        int i;
        Qt::Key key; // End: the top, Home: the bottom
        int address, byte;
        const char* text;
    };
    // Each slider writes the byte at 899 plus its index (904 for slider 5); slider 3's text is its
    // byte minus 44 and slider 5's its byte minus 80.
    const Case cases[] = {
        {0, Qt::Key_End, 899, 99, "1000"}, {0, Qt::Key_Home, 899, 0, "10"},
        {1, Qt::Key_End, 900, 47, "2000"}, {1, Qt::Key_Home, 900, 0, "1"},
        {2, Qt::Key_End, 901, 47, "2000"}, {3, Qt::Key_End, 902, 44, "0"},
        {3, Qt::Key_Home, 902, 0, "-44"},  {5, Qt::Key_End, 904, 80, "0"},
        {5, Qt::Key_Home, 904, 0, "-80"},
    };
    for (const Case& c : cases) {
        QTest::keyClick(ducker.Slider1[size_t(c.i)], c.key);
        EXPECT_EQ(model::DevMem[0].Mem[size_t(c.address)], c.byte) << c.i;
        EXPECT_EQ(ducker.Text1[size_t(c.i)]->text(), c.text) << c.i;
    }
    // The release moves the attack along; the threshold moves the attenuation along.
    std::size_t mark = frameLog().size();
    // Both sliders start from the bottom left by Home in the table above.
    QTest::keyClick(ducker.Slider1[1], Qt::Key_Up);
    QTest::keyClick(ducker.Slider1[3], Qt::Key_Up);
    EXPECT_EQ(hexSince(mark), (std::vector<std::string>{"F0 46 00 68 00 00 00 00 00 00 01 2F F7",
                                                        "F0 46 00 69 00 00 00 00 00 00 01 00 F7"}));
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmDuckerTest, PriorityBoxesAreMirroredAndConfirmedTogether)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    dynamics::FrmDucker ducker(*w);
    const std::size_t mark = frameLog().size();
    // A priority box is mirrored onto the editor's box, and both Confirm buttons turn red.
    ducker.Check8[3]->click();
    EXPECT_TRUE(w->Check8[3]->isChecked());
    EXPECT_TRUE(params::ShowsRed(ducker.Command1));
    EXPECT_TRUE(params::ShowsRed(w->Command16));
    // Unchecking it again clears the red, so the red follows a difference from the stored choice,
    // not merely a click.
    ducker.Check8[3]->click();
    EXPECT_FALSE(w->Check8[3]->isChecked());
    EXPECT_FALSE(params::ShowsRed(ducker.Command1));
    EXPECT_FALSE(params::ShowsRed(w->Command16));
    // Toggling the boxes sends nothing; only Confirm does.
    EXPECT_TRUE(framesSince(mark).empty());

    // Four boxes are checked, the most allowed.
    for (int i : {3, 0, 1, 2})
        ducker.Check8[size_t(i)]->click();
    // A fifth is refused with this message and left unchecked in both windows.
    messages->expect("Max input select is 4", "Priority Input Channel");
    ducker.Check8[6]->click();
    EXPECT_FALSE(ducker.Check8[6]->isChecked());
    EXPECT_FALSE(w->Check8[6]->isChecked());
    // Only box 3 is left, so Confirm sends 08: box i stands for bit i, 1 << 3 = 8.
    ducker.Check8[0]->click();
    ducker.Check8[1]->click();
    ducker.Check8[2]->click();
    ducker.Command1->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 66 00 00 00 00 00 00 00 08 F7"});
    EXPECT_EQ(model::DevMem[0].Mem[898], 8);
    EXPECT_FALSE(params::ShowsRed(ducker.Command1));
    EXPECT_FALSE(params::ShowsRed(w->Command16));
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmDuckerTest, AFailedConfirmStaysRedAndTheClosedEditorIsLeftAlone)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    dynamics::FrmDucker ducker(*w);
    // Box 4 alone stands for 1 << 4 = 16.
    ducker.Check8[4]->click();
    EXPECT_TRUE(w->Check8[4]->isChecked());
    // The next frame the simulator receives is dropped, so this Confirm fails.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    ducker.Command1->click();
    // The byte is stored even though the send failed, and both buttons stay red.
    EXPECT_EQ(model::DevMem[0].Mem[898], 16);
    EXPECT_TRUE(params::ShowsRed(ducker.Command1));
    EXPECT_TRUE(params::ShowsRed(w->Command16));
    // The editor reads closed only once the deferred deletions are delivered.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w->isOpen());
    // After the editor closed, the window's box still toggles but is not mirrored.
    ducker.Check8[5]->click();
    EXPECT_TRUE(ducker.Check8[5]->isChecked());
    EXPECT_FALSE(w->Check8[5]->isChecked());
    EXPECT_TRUE(model::CommIdle);
}

// A picture of the window for a person to look at, when VELMORA_SHOTS names a folder.
TEST_F(FrmDuckerTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    // Skipped unless VELMORA_SHOTS names a folder.
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    dynamics::FrmDucker ducker(*w);
    ducker.Check8[1]->click();
    ducker.Check8[6]->click();
    QDir().mkpath(folder);
    EXPECT_TRUE(ducker.grab().save(folder + "/FrmDucker.png"));
}
