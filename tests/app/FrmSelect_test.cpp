// The connection-type dialog and init.cfg.
#include "AppFixture.h"
#include "app/FrmSelect.h"

#include <QApplication>
#include <QKeyEvent>

using namespace testing_support;
using app::FrmSelect;
using app::MDIFrmMain;

class FrmSelectTest : public AppFixture {};

// With no init.cfg written, the dialog offers USB (option 0) on COM 1. The list holds " NONE " and
// then COM 1 to COM 32, 33 entries in all.
TEST_F(FrmSelectTest, FirstOpeningOffersUsbOnCom1)
{
    FrmSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select");
    EXPECT_EQ(dialog.Combo1->count(), 33);
    EXPECT_EQ(dialog.Combo1->itemText(0), " NONE ");
    EXPECT_EQ(dialog.Combo1->itemText(32), "COM 32");
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    EXPECT_TRUE(dialog.Option2[0]->isChecked());
    EXPECT_TRUE(dialog.Frame1->isEnabled());
    // Choosing " NONE " and running the click handler puts the list back on COM 1.
    dialog.Combo1->setCurrentIndex(0);
    dialog.Combo1_Click();
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    // TCP/IP disables the port frame and Command2; RS485 enables them again.
    dialog.Option2[2]->click();
    EXPECT_FALSE(dialog.Frame1->isEnabled());
    EXPECT_FALSE(dialog.Command2->isEnabled());
    dialog.Option2[1]->click();
    EXPECT_TRUE(dialog.Frame1->isEnabled());
    EXPECT_TRUE(dialog.Command2->isEnabled());
}

TEST_F(FrmSelectTest, OkStoresTheChoiceAndExitStoresNothing)
{
    MDIFrmMain& main = StartMain();
    struct Case {
        int option;
        int port;
        const char* caption;
        QByteArray file;
    };
    // Each file is the six bytes WriteInitCfg would write: the port in byte 0 and the option in
    // byte 4.
    const Case cases[] = {
        {1, 7, "RS485-COM7", QByteArray::fromHex("070000000100")},
        {2, 4, "TCP/IP", QByteArray::fromHex("040000000200")},
        {0, 32, "USB-COM32", QByteArray::fromHex("200000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FrmSelect dialog(&main);
        dialog.Option2[c.option]->click();
        dialog.Combo1->setCurrentIndex(c.port);
        // Command1_Click(0) is OK: it writes init.cfg, sets the main window's connection caption
        // and sets model::CurConnType to the option.
        dialog.Command1_Click(0);
        EXPECT_EQ(ReadData("init.cfg"), c.file);
        EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), c.caption);
        EXPECT_EQ(model::CurConnType, c.option);
    }
    // The last case's choice (USB, COM 32) is read back. Command1_Click(1) then leaves the file
    // and the caption untouched, though RS485 was chosen.
    FrmSelect dialog(&main);
    EXPECT_TRUE(dialog.Option2[0]->isChecked());
    EXPECT_EQ(dialog.Combo1->currentIndex(), 32);
    dialog.Option2[1]->click();
    dialog.Command1_Click(1);
    EXPECT_EQ(ReadData("init.cfg"), cases[2].file);
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "USB-COM32");
}

TEST_F(FrmSelectTest, EnterConfirmsWithOkAndNeverStartsASearch)
{
    MDIFrmMain& main = StartMain();
    FrmSelect dialog(&main);
    dialog.show();
    dialog.Combo1->setFocus();
    EXPECT_TRUE(dialog.Command1[0]->isDefault());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The Enter key sent to the focused list triggers the default button, OK, which accepts the
    // dialog.
    QApplication::sendEvent(dialog.Combo1, &enter);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadData("init.cfg"), QByteArray::fromHex("010000000000")); // USB on COM1, as offered
}

TEST_F(FrmSelectTest, StoredValuesOutsideTheListsReadSafely)
{
    WriteData("init.cfg", QByteArray::fromHex("2a00020041420500")); // port 42, text "AB", type 5
    FrmSelect dialog;
    // Type 5 is outside the options and is shown as TCP/IP; port 42 is outside the list and is
    // shown as COM 1.
    EXPECT_TRUE(dialog.Option2[2]->isChecked());
    EXPECT_EQ(model::CurConnType, model::ConnTcp);
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    // OK writes port 1 and type 2 over the stored values.
    dialog.Command1_Click(0);
    // The reserved text is written back unchanged.
    EXPECT_EQ(ReadData("init.cfg"), QByteArray::fromHex("010002004142 0200"));
}
