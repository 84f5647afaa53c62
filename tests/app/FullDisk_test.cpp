// The main window's files on a disk that takes no more bytes: a project
// saved from the toolbar, the connection type chosen in its dialog and the
// state of the run written at exit each keep the old file byte for byte and
// say so in one message.
#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "app/FrmSelect.h"
#include "link/DataFiles.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;
using app::MDIFrmMain;
using ui::MsgAnswer;

namespace {

// The files of the data folder and of its Project folder.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

class FullDiskTest : public AppFixture {};

TEST_F(FullDiskTest, SavingAProjectKeepsTheOldFile)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    table[0] = TcpEntry(127, 0, 0, 2);
    WriteStartIni(table);
    const QString path = dataPath("Project/stage.vpj");
    const QByteArray old(241, 'p');
    WriteData("Project/stage.vpj", old);
    MDIFrmMain& main = StartMain();
    dialogs->choose(path);
    messages->expect(QStringLiteral(" The project was not saved: %1 could not be written.").arg(path),
                     " Error");
    {
        const FileSizeLimit fullDisk(4096); // the project needs 8320 bytes
        main.Command1[MDIFrmMain::SaveProjectCmd]->click();
    }
    EXPECT_EQ(messages->messages().size(), 1u);
    EXPECT_EQ(ReadData("Project/stage.vpj"), old);
    EXPECT_EQ(FilesIn(dataPath("Project")), QStringList{"stage.vpj"});
}

TEST_F(FullDiskTest, ChoosingTheConnectionTypeKeepsTheOldInitCfg)
{
    WriteInitCfg(3, model::ConnRs485);
    const QByteArray old = ReadData("init.cfg");
    MDIFrmMain& main = StartMain();
    app::FrmSelect dialog(&main);
    dialog.Option2[2]->click();
    messages->expect("The connection settings could not be saved in init.cfg.", "Select");
    {
        const FileSizeLimit fullDisk(0);
        dialog.Command1_Click(0);
    }
    EXPECT_EQ(messages->messages().size(), 1u);
    EXPECT_EQ(ReadData("init.cfg"), old);
}

// The bytes the disk still takes at exit: 4096 take neither file, 10000 take
// start.ini (8320 bytes) but not startBf.ini (65 images of 1763 bytes).
class FullDiskExitTest : public AppFixture, public testing::WithParamInterface<rlim_t> {};

TEST_P(FullDiskExitTest, ExitKeepsEveryFileItCannotWriteWhole)
{
    const bool startIniFits = GetParam() >= 8320;
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    table[0] = TcpEntry(127, 0, 0, 2, 150, 300);
    WriteStartIni(table);
    WriteStartBf(3);
    const QByteArray oldStartIni = ReadData("start.ini");
    const QByteArray oldStartBf = ReadData("startBf.ini");
    MDIFrmMain& main = StartMain();
    Panel(0)->move(40, 80); // a new place, for start.ini to take
    messages->expect("               Are you sure ? ", "Exit", MsgAnswer::Yes);
    messages->expect(QStringLiteral("The state of this run could not be saved in %1.")
                         .arg(startIniFits ? "startBf.ini" : "start.ini and startBf.ini"),
                     "Exit");
    {
        const FileSizeLimit fullDisk(GetParam());
        EXPECT_TRUE(main.close());
    }
    EXPECT_EQ(messages->messages().size(), 2u);
    EXPECT_EQ(ReadData("startBf.ini"), oldStartBf);
    if (startIniFits)
        EXPECT_EQ(devlink::ReadStartIni()[0].WinLeft, 600);
    else
        EXPECT_EQ(ReadData("start.ini"), oldStartIni);
    EXPECT_EQ(FilesIn(dataDir()), (QStringList{"init.cfg", "start.ini", "startBf.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Room, FullDiskExitTest, testing::Values(rlim_t(4096), rlim_t(10000)));
