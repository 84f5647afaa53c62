// The graph view of an output page: scale values and labels of SetOffset,
// magnitude and phase label sets, and the graph lookup the plotting uses.
#include "EditorFixture.h"
#include "eq/GraphScale.h"
#include "eq/windows/OutputPlot.h"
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
