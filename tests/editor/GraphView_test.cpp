// The graph view of an output page: scale values and labels of SetOffset,
// magnitude and phase label sets, the frequency marks, the view every opening
// starts from, and the graph at a display scale other than 96 dpi.
#include "CurvePixels.h"
#include "EditorFixture.h"
#include "app/MDIFrmMain.h"
#include "editor/GraphView.h"
#include "eq/CurveStore.h"
#include "eq/GraphScale.h"
#include "eq/windows/GraphCanvas.h"
#include "eq/windows/OutputPlot.h"
#include "model/Tables.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace testing_support;

namespace {
class GraphViewTest : public EditorFixture {
protected:
    QStringList magLabels(editor::FrmCtrl* w, int o)
    {
        QStringList texts;
        for (int m = 0; m < 7; ++m)
            texts << w->Label17[7 * o + m]->text();
        return texts;
    }
};
} // namespace

TEST_F(GraphViewTest, StepAndOffsetSetTheScaleAndTheLabels)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    EXPECT_EQ(magLabels(w, 2), QStringList({"30", "20", "10", "0", "-10", "-20", "-30"}));
    EXPECT_EQ(eq::OutOffset[0][2], 0);
    EXPECT_DOUBLE_EQ(eq::OutMagScale[0][2], 191.0 / 60);
    struct Case {
        int step, offset;
        int16_t outOffset;
        const char* label16;
        const char* label18;
        QStringList labels;
        double magScale;
    };
    const Case cases[] = {
        {0, 12, 0, " 5", " 0", {"15", "10", "5", "0", "-5", "-10", "-15"}, 191.0 / 30},
        {9, 12, 0, " 50", " 0", {"150", "100", "50", "0", "-50", "-100", "-150"}, 191.0 / 300},
        {1, 13, -10, " 10", " 10", {"40", "30", "20", "10", "0", "-10", "-20"}, 191.0 / 60},
        {1, 0, 120, " 10", " -120", {"-90", "-100", "-110", "-120", "-130", "-140", "-150"}, 191.0 / 60},
    };
    for (const Case& c : cases) {
        w->UpDown4[2]->setValue(c.step);
        w->UpDown5[2]->setValue(c.offset);
        w->UpDown5[2]->StepBy(c.offset == 13 ? -1 : 1); // a user step runs the handler
        w->UpDown5[2]->StepBy(c.offset == 13 ? 1 : -1);
        EXPECT_EQ(eq::OutOffset[0][2], c.outOffset);
        EXPECT_EQ(w->Label16[2]->text(), c.label16);
        EXPECT_EQ(w->Label18[2]->text(), c.label18);
        EXPECT_EQ(magLabels(w, 2), c.labels);
        EXPECT_DOUBLE_EQ(eq::OutMagScale[0][2], c.magScale);
    }
}

TEST_F(GraphViewTest, PhaseViewSwapsTheLabelsAndHidesStepAndOffset)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    w->SetTab(1);
    w->Option4[0]->click();
    EXPECT_FALSE(w->Frame30[0]->isVisibleTo(w));
    EXPECT_FALSE(w->Frame31[0]->isVisibleTo(w));
    EXPECT_FALSE(w->Label17[0]->isVisibleTo(w));
    EXPECT_TRUE(w->Label9[0]->isVisibleTo(w));
    EXPECT_EQ(w->Label9[0]->text(), "+180");
    w->Option3[0]->click();
    EXPECT_TRUE(w->Frame30[0]->isVisibleTo(w));
    EXPECT_TRUE(w->Label17[6]->isVisibleTo(w));
    EXPECT_FALSE(w->Label9[8]->isVisibleTo(w));
}

// Each mark stands under the grid column of its own frequency: the text is
// centred on the column (the first starts at the graph's left edge), the
// grid has a line there, and the plotted frequency of that column is the
// mark's.
TEST_F(GraphViewTest, FrequencyMarksStandUnderTheirGridColumns)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    w->SetTab(1);
    eq::GraphCanvas* graph = w->Picture1[0];
    const QImage& picture = graph->Picture();
    struct Mark {
        const char* text;
        int column;
        double hz;
    };
    const Mark marks[] = {{"20Hz", 0, 20}, {"100Hz", 134, 100}, {"1KHz", 326, 1000}, {"10KHz", 517, 10000}};
    for (const Mark& m : marks) {
        QLabel* found = nullptr;
        for (QLabel* l : graph->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == m.text)
                found = l;
        ASSERT_TRUE(found) << m.text;
        const QRect r = found->geometry().translated(-graph->pos());
        const int advance = found->fontMetrics().horizontalAdvance(m.text);
        EXPECT_GE(r.top(), graph->height()) << m.text;
        EXPECT_GE(r.width(), advance) << m.text;
        if (m.column == 0)
            EXPECT_EQ(r.left(), 0);
        else
            EXPECT_NEAR(r.left() + r.width() / 2.0, m.column + 0.5, 1.0) << m.text;
        EXPECT_EQ(picture.pixelColor(m.column, 180), QColor(Qt::black)) << m.text;
        EXPECT_NEAR(eq::GridFrequency(m.column) / m.hz, 1.0, 0.01) << m.text;
    }
}

// Phase, another step and offset, close and open again: the window starts
// from the magnitude view with its frames, labels and grid.
TEST_F(GraphViewTest, EveryOpeningShowsTheMagnitudeView)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    w->SetTab(3);
    editor::SSTab1_Click(*w);
    w->UpDown4[2]->StepBy(1);
    w->Option4[2]->click();
    ASSERT_TRUE(w->Option4[2]->isChecked());
    ASSERT_FALSE(w->Frame30[2]->isVisibleTo(w));
    messages->expect("            Are you sure ? ", "Close window", ui::MsgAnswer::Yes);
    ASSERT_TRUE(w->close());

    w = open(0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Option3[2]->isChecked());
    EXPECT_FALSE(w->Option4[2]->isChecked());
    w->SetTab(3);
    EXPECT_TRUE(w->Frame30[2]->isVisibleTo(w));
    EXPECT_TRUE(w->Frame31[2]->isVisibleTo(w));
    EXPECT_TRUE(w->Label17[14]->isVisibleTo(w));
    EXPECT_FALSE(w->Label9[18]->isVisibleTo(w));
    EXPECT_EQ(w->UpDown4[2]->value(), 1);
    EXPECT_EQ(magLabels(w, 2), QStringList({"30", "20", "10", "0", "-10", "-20", "-30"}));
    // The magnitude grid's +20 dB line (row 32) lies between two phase lines.
    const QImage& picture = w->Picture1[2]->Picture();
    EXPECT_EQ(picture.pixelColor(200, 32), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(200, 24), QColor(Qt::white));
    EXPECT_EQ(HighestPoint(picture, eq::OutputColour(2)).row, 94); // the flat 0 dB line
}

// The graphs keep their 96 dpi geometry whatever the display: a +10 dB peak
// at 1 kHz lies where the +10 dB and 1 kHz grid lines cross, and a 120 dpi
// display that scales each pixel by 1.25 shows the curve on the same grid line.
TEST_F(GraphViewTest, AtDisplayScale125OneKilohertzPlotsOnItsGridColumn)
{
    app::MDIFrmMain main;
    ASSERT_TRUE(main.MDIForm_Load());
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    w->SetTab(1);
    editor::SSTab1_Click(*w);
    typeAndEnter(w->Text4[0], "1000");
    typeAndEnter(w->Text5[0], "10");
    typeAndEnter(w->Text12[0], "10");
    ASSERT_EQ(w->Text12[0]->text(), "10");
    EXPECT_DOUBLE_EQ(eq::OutMagScale[0][0], 191.0 / 60);
    const QColor red = eq::OutputColour(0);

    const QImage& picture = w->Picture1[0]->Picture();
    const CurveTop peak = HighestPoint(picture, red);
    EXPECT_NEAR(peak.column, 326, 1.5);
    EXPECT_EQ(peak.row, 63);                 // row 64, two pixels wide upwards
    EXPECT_EQ(TopRow(picture, 10, red), 94); // 0 dB at 25 Hz

    const double ratio = 1.25;
    const QImage shown = RenderedAt(w->Picture1[0], ratio);
    const CurveTop shownPeak = HighestPoint(shown, red);
    int gridLine = -1; // the 1 kHz line, below the curve (900 Hz is at 396, 2 kHz at 478)
    for (int x = 400; x < 420 && gridLine < 0; ++x)
        if (shown.pixelColor(x, int(180 * ratio)) == QColor(Qt::black))
            gridLine = x;
    EXPECT_NEAR(gridLine, 326 * ratio, 1.0);
    EXPECT_NEAR(shownPeak.column, gridLine, 2.0);
    EXPECT_NEAR(shownPeak.row, 64 * ratio, 2.0);
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", "/tmp/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(RenderedAt(w, ratio).save(folder + "/output1-at-120dpi.png"));
}
