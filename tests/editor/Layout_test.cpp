// Every control of the window exists under its name, with its name as the
// accessible description; and a picture of every page, to look at.
#include "EditorFixture.h"

#include <QDir>
#include <QTabWidget>

using namespace testing_support;

namespace {

// Adds nothing to EditorFixture; the empty subclass only gives these tests their own suite name.
class LayoutTest : public EditorFixture {};

// One control array: its name and every index that must exist, each pair naming a widget
// name_index, so {"Text1", {0, 1}} asks for Text1_0 and Text1_1.
struct Family {
    const char* name;
    std::vector<int> indexes;
};

// Counts from `from` up to `to` inclusive, so Range(0, 7) has eight values; when from is greater
// than to the vector stays empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

// Builds the expected index lists afresh on each call; the shared lists below are reused by the
// many arrays of the same size.
std::vector<Family> Families()
{
    // stages is not contiguous: 0..7, 10..17 and 20..27 come first, then the loop below adds 56
    // more.
    std::vector<int> stages = Range(0, 7);
    for (int n : Range(10, 17))
        stages.push_back(n);
    for (int n : Range(20, 27))
        stages.push_back(n);
    // Seven groups of eight, each group starting 10 above the last: s = 6 and o = 1 give 200 + 60
    // + 1 = 261, and stages ends at 267 with 80 entries.
    for (int s = 0; s < 7; ++s)
        for (int o = 0; o < 8; ++o)
            stages.push_back(200 + 10 * s + o);
    // Indexes 4 to 7 are skipped: buttons holds 0..3 and 8..12, nine in all.
    std::vector<int> buttons = Range(0, 3);
    for (int n : Range(8, 12))
        buttons.push_back(n);
    const auto ch = Range(0, 15), in = Range(0, 7), out = Range(0, 7), bands = Range(0, 39),
               xo = Range(0, 15);
    return {
        {"Check2", ch},
        {"Check1", ch},
        {"Command12", ch},
        {"Command90", ch},
        {"Text1", ch},
        {"Slider1", ch},
        {"ProgressBar3", ch},
        {"Label14", ch},
        {"Label15", ch},
        {"Check13", ch},
        {"Label13", ch},
        {"Frame1", Range(0, 15)},
        {"Combo9", in},
        {"UpDown6", in},
        {"Text14", in},
        {"Check5", in},
        {"Command13", in},
        {"Check4", in},
        {"Command10", in},
        {"Combo4", in},
        {"Combo5", in},
        {"Combo1", in},
        {"Frame17", in},
        {"Check11", Range(0, 3)},
        {"Slider100", Range(0, 1)},
        {"Text100", Range(0, 1)},
        {"Command3", bands},
        {"Text4", bands},
        {"Text5", bands},
        {"Text50", bands},
        {"Text12", bands},
        {"UpDown3", bands},
        {"Slider2", bands},
        {"Command6", bands},
        {"Label5", bands},
        {"Command1", out},
        {"Picture1", out},
        {"Check3", out},
        {"Option3", out},
        {"Option4", out},
        {"UpDown4", out},
        {"Label16", out},
        {"UpDown5", out},
        {"Label18", out},
        {"Frame30", out},
        {"Frame31", out},
        {"Label17", Range(0, 55)},
        {"Label9", Range(0, 71)},
        {"Combo2", xo},
        {"Text8", xo},
        {"Frame7", xo},
        {"Text2", out},
        {"UpDown1", out},
        {"UpDown2", out},
        {"Command8", out},
        {"Frame3", out},
        {"Slider400", out},
        {"Slider401", out},
        {"Slider402", out},
        {"Slider403", out},
        {"Slider404", out},
        {"Text400", out},
        {"Text401", out},
        {"Text402", out},
        {"Text403", out},
        {"Text404", out},
        {"Command5", out},
        {"Command50", out},
        {"Slider4", out},
        {"Slider5", out},
        {"Slider6", out},
        {"Text9", out},
        {"Text10", out},
        {"Text11", out},
        {"Command7", out},
        {"Command51", out},
        {"Check9", Range(0, 63)},
        {"Option2", out},
        {"Text3", in},
        {"Slider3", in},
        {"Label130", in},
        {"Label100", stages},
        {"Label200", out},
        {"Label300", Range(0, 31)},
        {"Line6", ch},
        {"Line7", ch},
        {"Line1000", Range(0, 63)},
        {"Line1", in},
        {"Line2", in},
        {"Option1", Range(0, 1)},
        {"Check8", in},
        {"Shape3", in},
        {"Shape4", in},
        {"Shape5", in},
        {"Shape6", in},
        {"Shape7", in},
        {"Shape8", in},
        {"Label6", Range(0, 9)},
        {"Command2", buttons},
        {"Frame23", in},
    };
}

// Controls that exist once: their object names carry no _index suffix and are looked up exactly as
// written.
const char* const Singles[] = {"SSTab1",  "Check6",    "Text6",     "Slider7",   "Command4",
                               "Check7",  "Command14", "Command16", "Command15", "Frame33",
                               "Frame34", "Shape1",    "Frame24",   "Command17", "Command9",
                               "Check12", "Command11", "Label19",   "Label8",    "ProgressBar1"};

} // namespace

// Expands every family and single into a name, then needs exactly one widget with that object name
// below the window, carrying the same name as its accessible description.
TEST_F(LayoutTest, EveryControlIsNamedForTestsAndScreenReaders)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(1057, 670));
    std::vector<QString> names;
    for (const Family& f : Families())
        for (int n : f.indexes)
            names.push_back(QStringLiteral("%1_%2").arg(f.name).arg(n));
    for (const char* single : Singles)
        names.push_back(single);
    for (const QString& name : names) {
        // findChildren searches every level below the window, so a name reused anywhere gives a
        // count above 1 and a missing one gives 0; the streamed name tells which failed.
        const QList<QWidget*> found = w->findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_EQ(found[0]->accessibleDescription(), name);
    }
    // Accessible names count from 1 where object names count from 0: Text1_2 is input 3 and
    // Slider400_5 is output 6.
    EXPECT_EQ(w->findChild<QWidget*>("Text1_2")->accessibleName(), "Input 3 gain");
    EXPECT_EQ(w->findChild<QWidget*>("Slider400_5")->accessibleName(),
              "Output 6 compressor threshold slider");
    // The output pages carry the outputs' names from the loaded program.
    const QStringList captions = {"Inputs", "Out1", "Out2", "Out3",    "Out4",    "Out5",
                                  "Out6",   "Out7", "Out8", "Routing", "Overview"};
    // The count is asserted first so the loop never asks tabText for a page that does not exist.
    ASSERT_EQ(w->SSTab1->count(), 11);
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ(w->SSTab1->tabText(p), captions[p]);
}

// Compares no pixels: it only needs each page's picture to save, leaving the files to be looked
// at.
TEST_F(LayoutTest, PicturesOfEveryPage)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // Calls the timer's handler directly, so the meters get readings without waiting for real
    // timer ticks.
    for (int n = 0; n < 30; ++n) // meters and LEDs with readings
        w->Timer1_Timer(0);
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
    // mkpath also makes missing parent folders; its result is not checked, so a folder that cannot
    // be made shows up as failed saves below.
    QDir().mkpath(folder);
    for (int p = 0; p < 11; ++p) {
        w->SetTab(p);
        // p <= 1 sits in the loop condition, so only pages 0 and 1 get three more ticks after the
        // switch; every other page skips the loop at once.
        for (int n = 0; n < 3 && p <= 1; ++n)
            w->Timer1_Timer(0);
        // save picks PNG from the extension, writing editor-page0.png up to editor-page10.png.
        EXPECT_TRUE(w->grab().save(QStringLiteral("%1/editor-page%2.png").arg(folder).arg(p)));
    }
}
