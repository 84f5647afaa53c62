// The program, switch preset and switch name files on a disk that takes no
// more bytes (the old file stays byte for byte, one message, the caller told
// of the failure), and named pipes in their place (refused at once).
#include "FileSizeLimit.h"
#include "ProgramsFixture.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "programs/ProgramFile.h"
#include "programs/SwitchNames.h"
#include "programs/SwitchPresets.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>

using namespace programs;
using testing_support::FileSizeLimit;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

class FileIoTest : public testing_support::ProgramsFixture {
protected:
    // Creates a named pipe readable and writable by the owner only, and fails the test if mkfifo
    // does not return 0.
    void makePipe(const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }
};

TEST_F(FileIoTest, ASaveCutShortKeepsTheOldFileAndSaysSoOnce)
{
    model::DevMem[0].Mem[5] = 9;
    model::DevRec[0].SwitchPreset = 2;
    model::DevRec[0].SwitchMask[2] = 6;
    const SwitchNames oldNames{"Door", "Mic", "Stage", "Zone4", ""};
    struct Case {
        const char* what;
        QString path;
        rlim_t limit; // bytes the disk still takes: the save needs more
        QString notSaved;
        std::function<bool()> save;
    };
    const QString program = dataPath("preset/old.VMX");
    const QString preset = dataPath("preset/old.swc");
    const Case cases[] = {
        {"program", program, 100, "The program was not saved",
         [&] {
             dialogs->choose(program);
             return SaveProgramToPC(0) == Outcome::Done;
         }},
        {"switch preset", preset, 0, "The switch preset was not saved",
         [&] {
             dialogs->choose(preset);
             return SaveSwitchPresetToPC(0) == Outcome::Done;
         }},
        {"switch names", dataPath("NameSwitch.ini"), 100, "The switch names were not saved",
         [] {
             return SaveSwitchNames({"a", "b", "c", "d", ""});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same 241-byte file and the same switch names, so any partial
        // write or change shows.
        const QByteArray old(241, 'o');
        WriteBytes(c.path, old);
        NameSwitchRec = oldNames;
        // The folder's file list from before, to show the failed save leaves no extra file behind.
        const QStringList filesBefore = QFileInfo(c.path).dir().entryList(QDir::Files);
        const std::size_t shown = messages->messages().size();
        messages->expect(QStringLiteral(" %1: %2 could not be written.").arg(c.notSaved, c.path), " Error");
        bool saved = true;
        {
            // The limit holds only inside this block; the save after it runs with room again and
            // must go through.
            const FileSizeLimit fullDisk(c.limit);
            saved = c.save();
        }
        EXPECT_FALSE(saved);
        // Exactly one new message per failed save.
        EXPECT_EQ(messages->messages().size(), shown + 1);
        EXPECT_EQ(ReadBytes(c.path), old);
        EXPECT_EQ(QFileInfo(c.path).dir().entryList(QDir::Files), filesBefore); // no temporary file left
        EXPECT_EQ(NameSwitchRec, oldNames);

        // With room on the disk the same save goes through.
        EXPECT_TRUE(c.save());
        // The successful save must actually change the file, not keep the 241 old bytes.
        EXPECT_NE(ReadBytes(c.path), old);
    }
}

TEST_F(FileIoTest, LoadersRefuseANamedPipeWithoutWaitingForAWriter)
{
    model::DevRec[0].SwitchPreset = 1;
    model::DevRec[0].SwitchMask[1] = 2;
    const model::DevImage image = model::DevMem[0];
    // One pipe for the program loader and one for the switch preset loader; each must be refused
    // with one message instead of blocking on open.
    for (const QString& name : {QStringLiteral("preset/pipe.VMX"), QStringLiteral("preset/pipe.swc")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dataPath(name);
        makePipe(path);
        const std::size_t shown = messages->messages().size();
        messages->expect(QStringLiteral(" %1 could not be opened. Try again.").arg(path), " Error");
        dialogs->choose(path);
        const Outcome outcome =
            name.endsWith(".VMX") ? LoadProgramFromPC(0, &progress, {}).outcome : LoadSwitchPresetFromPC(0);
        EXPECT_EQ(outcome, Outcome::Refused);
        EXPECT_EQ(messages->messages().size(), shown + 1);
    }
    // Neither refusal touched the image or the preset's mask, and no progress bar was started.
    EXPECT_EQ(model::DevMem[0], image);
    EXPECT_EQ(model::DevRec[0].SwitchMask[1], 2);
    EXPECT_EQ(progress.starts, 0);

    // NameSwitch.ini reads as any unreadable one: five empty names, quietly.
    makePipe(dataPath("NameSwitch.ini"));
    // Non-empty names first, so reading the pipe visibly resets them to five empty ones.
    NameSwitchRec = {"old", "old", "old", "old", "old"};
    const std::size_t shown = messages->messages().size();
    ReadSwitchNames();
    EXPECT_EQ(NameSwitchRec, SwitchNames{});
    EXPECT_EQ(messages->messages().size(), shown);
}
