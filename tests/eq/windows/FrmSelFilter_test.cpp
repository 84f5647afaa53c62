// The filter-type dialog on its own: the band it names, the type it selects,
// and what OK and Cancel hand to the apply of the band's side.
#include "SystemFixture.h"
#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "eq/windows/FrmSelFilter.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace eq;

namespace {

// Records every apply call the dialogs make, so each test can check what OK or Cancel handed over.
class FrmSelFilterTest : public testing_support::SystemFixture {
protected:
    // The apply an opener on `side` (0 output, 1 input) hands the dialog.
    FrmSelFilter::BandApply record(int side)
    {
        // Each call appends {side, band, type}; the side is fixed when the apply is made, so the
        // record shows which opener's apply ran.
        return [this, side](int band, int type) { applied.push_back({side, band, type}); };
    }
    // Filled in call order; empty means no dialog applied anything.
    std::vector<std::array<int, 3>> applied;
};

} // namespace

TEST_F(FrmSelFilterTest, LabelAndSelectionNameTheBandOfEitherSide)
{
    model::CurDev = 0;
    model::OutEqType[0][13] = 2;
    EqInType[2] = 1;
    struct Case {
        int fromEqIn, band;
        const char* label;
        int selected;
    } cases[] = {{0, 13, "Type Filter 4", 2}, {1, 2, "Type Filter 3", 1}, {0, 45, "Type Filter 1", -1}};
    for (const Case& c : cases) {
        SelFilterFromEqIn = int16_t(c.fromEqIn);
        SelBand = int16_t(c.band);
        // Side and band are set before each dialog is built; the label and selection checked below
        // follow from them.
        FrmSelFilter dialog(record(c.fromEqIn));
        EXPECT_EQ(dialog.windowTitle(), "Select Filter Type");
        EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), c.label);
        EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentIndex(), c.selected) << c.label;
        EXPECT_EQ(dialog.Combo1->itemText(1), "Hi-Shelv_Q");
    }
}

TEST_F(FrmSelFilterTest, OkHandsTheChosenTypeOverAndCancelNothing)
{
    model::CurDev = 0;
    SelBand = 7;
    {
        FrmSelFilter dialog(record(0));
        dialog.Combo1->setCurrentIndex(1);
        // Cancel rejects even after a new type was chosen, and nothing is applied.
        dialog.findChild<QPushButton*>("Command1_1")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(applied.empty());
    FrmSelFilter dialog(record(0));
    dialog.Combo1->setCurrentIndex(1);
    // Accepting applies type 1 to band 7 on the output side.
    dialog.findChild<QPushButton*>("Command1_0")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    SelFilterFromEqIn = 1;
    SelBand = 2;
    FrmSelFilter input(record(1));
    input.Combo1->setCurrentIndex(0);
    input.Command1[0]->click();
    // Applies arrive in click order, one per accepted dialog.
    EXPECT_EQ(applied, (std::vector<std::array<int, 3>>{{0, 7, 1}, {1, 2, 0}}));
}
