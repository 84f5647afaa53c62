// Saving and loading project files through the file dialogs, with real files
// in the test's data folder.
#include "FileSizeLimit.h"
#include "SystemFixture.h"
#include "link/ConnectView.h"
#include "link/DeviceTableFile.h"
#include "link/ProjectFiles.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

using model::DeviceTable;
using model::ProjectTable;

namespace {

// A panel that only knows where it stands.
class PlacedPanel : public devlink::ConnectView {
public:
    explicit PlacedPanel(QPointF place) : place_(place) {}
    void StartProgress(int) override {}
    void AdvanceProgress() override {}
    void HideProgress() override {}
    void ShowConnectionState(bool, const QString&) override {}
    void ShowNickName(const QString&) override {}
    void RestorePointer() override {}
    QPointF PositionTwips() const override { return place_; }

private:
    QPointF place_;
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class ProjectFilesTest : public testing_support::SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // Pointing the application folder at the fixture's data folder makes the project dialogs
        // start in dataPath("Project"), which the tests below check.
        model::AppDir = dataDir();
    }

    // A small RS-485 project on COM3: slot 0 with a panel, slot 2 without one.
    void FillSerialProject()
    {
        // Port 3 is what the saved serial slots must carry in all four address bytes, as the test
        // that saves this project checks.
        model::InitCfg.ComPort = 3;
        // The place 10, 20 is replaced on save by panel0's 1440, 2880, because slot 0 has a panel;
        // slot 2 gets none, so its 300, 400 is kept.
        DeviceTable[0] = {{}, "0.0.0.0", 5, 1, model::ConnRs485, true, 10, 20, "Stage"};
        DeviceTable[2] = {{}, "0.0.0.0", 9, 0, model::ConnRs485, true, 300, 400, "FOH"};
        // Only slot 0 gets a view, so SaveProject can read a place for slot 0 alone.
        devlink::SetConnectView(0, &panel0);
    }

    QString project(const QString& name) const { return dataPath("Project/" + name); }

    // The place is in twips: 1440 twips make one inch, so this panel stands one inch from the left
    // and two from the top.
    PlacedPanel panel0{QPointF(1440, 2880)};
};

TEST_F(ProjectFilesTest, SaveAsksWithTheProjectFilterInTheProjectFolder)
{
    // Cancelling makes the dialog return no path, so the test sees only the request itself and
    // checks that nothing was written.
    dialogs->cancel();
    devlink::SaveProject();
    ASSERT_EQ(dialogs->requests().size(), 1u);
    EXPECT_TRUE(dialogs->requests()[0].save);
    EXPECT_EQ(dialogs->requests()[0].filter, "file project (*.vpj)|*.vpj");
    EXPECT_EQ(dialogs->requests()[0].initialFolder, dataPath("Project"));
    EXPECT_EQ(dialogs->requests()[0].filterIndex, 0);
    // An empty folder shows that a cancelled save creates no file at all, not even an empty one.
    EXPECT_TRUE(QDir(dataPath("Project")).isEmpty());
}

TEST_F(ProjectFilesTest, SavedFileHoldsSixtyFiveRecordsWithPanelPlacesAndPortNumbers)
{
    FillSerialProject();
    dialogs->choose(project("stage.vpj"));
    devlink::SaveProject();

    const QByteArray data = ReadAll(project("stage.vpj"));
    // The file is a fixed 65 records of 128 bytes, 8320 bytes, whatever the count of used slots.
    ASSERT_EQ(data.size(), 65 * 128);
    // Serial slots carry the port number in their address bytes, in memory too.
    EXPECT_EQ(DeviceTable[0].IP, (std::array<uint8_t, 4>{3, 3, 3, 3}));
    EXPECT_EQ(DeviceTable[2].IP, (std::array<uint8_t, 4>{3, 3, 3, 3}));
    // Slot 1 is unused, so its address stays zero; only the serial slots get the port number.
    EXPECT_EQ(DeviceTable[1].IP, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    // The panel's place is taken; a slot without a panel keeps its own.
    EXPECT_EQ(DeviceTable[0].WinLeft, 1440);
    EXPECT_EQ(DeviceTable[0].WinTop, 2880);
    EXPECT_EQ(DeviceTable[2].WinLeft, 300);
    // Slot k's record starts at byte 128 * k; each must equal the encoding of the table as it
    // stands after the save, address and place changes included.
    for (int slot = 0; slot < 65; ++slot)
        EXPECT_EQ(data.mid(128 * slot, 128), devlink::EncodeDeviceRecord(DeviceTable[slot])) << slot;
    // An unused slot is written as a default entry, not skipped, which keeps every later record at
    // its fixed offset.
    EXPECT_EQ(data.mid(128 * 1, 128), devlink::EncodeDeviceRecord(model::DeviceEntry{}));
}

TEST_F(ProjectFilesTest, SaveThenLoadRoundTripsIntoProjectTable)
{
    FillSerialProject();
    // State 1 is set here only to show that the load resets it to 0.
    DeviceTable[0].State = 1;
    // A TCP slot whose name holds a Latin-1 character shows that a single-byte non-ASCII name
    // survives the round trip.
    DeviceTable[7] = {{127, 168, 0, 17},
                      "127.168.0.17",
                      255,
                      1,
                      model::ConnTcp,
                      true,
                      5,
                      6,
                      QString::fromLatin1("Caf\xe9")};
    // Two choices are queued: the save dialog takes the first, the load dialog the second.
    dialogs->choose(project("a.vpj")).choose(project("a.vpj"));
    devlink::SaveProject();
    ASSERT_TRUE(devlink::LoadProject());

    // The expected table is copied after the save, so it already holds the address bytes and the
    // panel place that SaveProject wrote back.
    model::DeviceList expected = DeviceTable;
    for (auto& entry : expected)
        entry.State = 0; // entries read from a file start not connected
    EXPECT_EQ(ProjectTable, expected);
    EXPECT_FALSE(dialogs->requests()[1].save);
    EXPECT_EQ(dialogs->requests()[1].initialFolder, dataPath("Project"));
}

TEST_F(ProjectFilesTest, SavingOverAFileReplacesItWhole)
{
    // The old file is 20000 bytes, more than 8320, so only truncation leaves a file equal to the
    // new table; writing over the start would leave a tail of 'x'.
    WriteAll(project("old.vpj"), QByteArray(20000, 'x'));
    dialogs->choose(project("old.vpj"));
    devlink::SaveProject();
    EXPECT_EQ(ReadAll(project("old.vpj")), devlink::EncodeDeviceTable(DeviceTable));
}

TEST_F(ProjectFilesTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    // A plain file stands where a folder is needed, so no file can be created under it and the
    // save has to fail.
    WriteAll(dataPath("Project/blocker"), "not a folder");
    const QString path = dataPath("Project/blocker/p.vpj");
    dialogs->choose(path);
    messages->expect(devlink::SaveFailedText(path), " Error");
    devlink::SaveProject();
    EXPECT_EQ(messages->messages().at(0).icon, ui::MsgIcon::Exclamation);
    // The blocker file is neither removed nor changed by the failed save.
    EXPECT_EQ(ReadAll(dataPath("Project/blocker")), "not a folder");
}

TEST_F(ProjectFilesTest, ASaveCutShortByAFullDiskKeepsTheOldFile)
{
    const QByteArray old(241, 'o');
    WriteAll(project("old.vpj"), old);
    // The file names are taken before the save so that any left-over file from the failed write
    // shows up as a difference.
    const QStringList before = QDir(dataPath("Project")).entryList(QDir::Files);
    messages->expect(devlink::SaveFailedText(project("old.vpj")), " Error");
    dialogs->choose(project("old.vpj"));
    bool saved = true;
    {
        // The limit lives only inside this block, so the second save below runs without it; 4096
        // bytes is less than the 8320 the table needs.
        const testing_support::FileSizeLimit fullDisk(4096); // the table needs 8320 bytes
        saved = devlink::SaveProject();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages->messages().size(), 1u);
    // The old 241 bytes are still there, so the cut-short write never reached the chosen file.
    EXPECT_EQ(ReadAll(project("old.vpj")), old);
    EXPECT_EQ(QDir(dataPath("Project")).entryList(QDir::Files), before); // no temporary file left

    // After the limit is lifted, the same path saves in full, which shows that the failure left
    // nothing behind that blocks a later save.
    dialogs->choose(project("old.vpj"));
    EXPECT_TRUE(devlink::SaveProject());
    EXPECT_EQ(ReadAll(project("old.vpj")), devlink::EncodeDeviceTable(DeviceTable));
}

TEST_F(ProjectFilesTest, CancelledLoadChangesNothing)
{
    ProjectTable[4].Name = "kept";
    dialogs->cancel();
    EXPECT_FALSE(devlink::LoadProject());
    // A cancelled load leaves ProjectTable as it was; the kept name stands for the whole table.
    EXPECT_EQ(ProjectTable[4].Name, "kept");
}

TEST_F(ProjectFilesTest, MissingFileIsReportedAndNotCreated)
{
    ProjectTable[4].Name = "kept";
    dialogs->choose(project("typed.vpj"));
    messages->expect(" File not found. Try again.", " Error");
    EXPECT_FALSE(devlink::LoadProject());
    EXPECT_EQ(messages->messages().at(0).icon, ui::MsgIcon::Exclamation);
    // The load only reads: a typed name of a file that does not exist must not create it.
    EXPECT_FALSE(QFile::exists(project("typed.vpj")));
    EXPECT_EQ(ProjectTable[4].Name, "kept");
}

TEST_F(ProjectFilesTest, BadFilesAreRefusedKeptOnDiskAndLeaveTheProjectUnchanged)
{
    model::DeviceList good;
    good[0] = {{127, 0, 0, 2}, "127.0.0.2", 255, 0, model::ConnTcp, true, 0, 0, "A"};
    const QByteArray valid = devlink::EncodeDeviceTable(good);
    // Each patch copies the valid file and overwrites bytes.size() bytes from offset at, so
    // exactly one fault is added to a file that otherwise loads.
    const auto patched = [&](int at, QByteArray bytes) {
        return QByteArray(valid).replace(at, bytes.size(), bytes);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"five bytes", QByteArray(5, '\1')},
        {"64 records", valid.left(64 * 128)},
        {"one byte short", valid.left(65 * 128 - 1)},
        {"address text past the record", patched(128 * 10 + 4, QByteArray("\x7f\x00", 2))},
        {"connection type 7", patched(0 + 6 + 9 + 4, QByteArray("\x07\x00", 2))},
        {"program image", QByteArray(1763, '\4')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reset on each pass, so a "kept" name seen at the end comes from this case
        // and not from an earlier one.
        ProjectTable = {};
        ProjectTable[4].Name = "kept";
        WriteAll(project("bad.vpj"), c.bytes);
        dialogs->choose(project("bad.vpj"));
        // Each bad file is reported with the same not-a-project text, and the load returns false.
        messages->expect(devlink::NotAProjectText(project("bad.vpj")), " Error");
        EXPECT_FALSE(devlink::LoadProject());
        EXPECT_EQ(ProjectTable[4].Name, "kept");
        EXPECT_EQ(ReadAll(project("bad.vpj")), c.bytes); // read only: never deleted or changed
    }
}

TEST_F(ProjectFilesTest, ANamedPipeIsRefusedAtOnce)
{
    ProjectTable[4].Name = "kept";
    // mkfifo makes a named pipe with read and write for the owner only; 0 means it was created.
    ASSERT_EQ(mkfifo(QFile::encodeName(project("pipe.vpj")).constData(), 0600), 0);
    dialogs->choose(project("pipe.vpj"));
    messages->expect(devlink::OpenFailedText(project("pipe.vpj")), " Error");
    // Opening a FIFO for reading normally blocks until a writer opens it, so this line returning
    // at all is part of the check.
    EXPECT_FALSE(devlink::LoadProject()); // returns: the open never waits for a writer
    EXPECT_EQ(ProjectTable[4].Name, "kept");
}

TEST_F(ProjectFilesTest, ExtraBytesAfterTheSixtyFifthRecordAreIgnored)
{
    model::DeviceList table;
    table[3] = {{127, 0, 0, 3}, "127.0.0.3", 255, 0, model::ConnTcp, true, 1, 2, "C"};
    // 300 bytes of 0xff follow the 65 records; a load that read them as data would change the
    // table or refuse the file.
    WriteAll(project("long.vpj"), devlink::EncodeDeviceTable(table) + QByteArray(300, '\xff'));
    dialogs->choose(project("long.vpj"));
    ASSERT_TRUE(devlink::LoadProject());
    // The loaded table equals the one written, so only the first 8320 bytes were read.
    EXPECT_EQ(ProjectTable, table);
}
