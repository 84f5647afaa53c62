// Switch presets against velmora-sim (the exact frames and the processor's
// memory), switch preset files and NameSwitch.ini: missing, empty, short and
// long files, damaged name counts, atomic saves and the reference bytes.
#include "ProgramsFixture.h"
#include "link/Commands.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "programs/SwitchNames.h"
#include "programs/SwitchPresets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace programs;
using model::DevRec;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Spaces are stripped first, because fromHex would otherwise stop at them; this lets expected
// bytes be written in the spaced form that sim::hexText prints.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The refusal every action gives once the slot has gone offline; each test must expect it before
// the call or the message recorder will not match it.
const QString NotConnected = QStringLiteral("The device is not connected: nothing was changed");

} // namespace

class SwitchPresetsTest : public testing_support::ProgramsFixture {};

TEST_F(SwitchPresetsTest, TickingSwitchesOfPresetFourAndStoringItReachTheProcessor)
{
    // USB without pacing keeps the exchange fast. Only the frame bytes and the memory matter here,
    // not their timing.
    useUsb(false);
    ASSERT_EQ(SelectSwitchPreset(0, 3), params::SetStatus::Sent);
    ASSERT_EQ(SetSwitch(0, 0, true), params::SetStatus::Sent);
    ASSERT_EQ(SetSwitch(0, 2, true), params::SetStatus::Sent);
    messages->expect("Preset Switch 4 Stored", "Store");
    // The message numbers presets from one, so index 3 is "Preset Switch 4".
    ASSERT_EQ(StoreSwitchPreset(0), Outcome::Done);

    const auto sent = frames();
    // The preset selection, the two switches and the store make four frames; only the second is
    // left unchecked.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sim::hexText(sent[0]), "F0 46 00 3D 00 00 00 00 00 00 00 03 F7");
    EXPECT_EQ(sim::hexText(sent[2]), "F0 46 00 1A 00 00 00 00 00 00 00 05 F7");
    EXPECT_EQ(sim::hexText(sent[3]), "F0 46 00 11 00 39 00 00 05 00 00 00 F7");
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
    // Ticking switches 0 and 2 gives the mask 1 + 4 = 5, which SwitchBit shows box by box.
    EXPECT_EQ(DevRec[0].SwitchMask[3], 5);
    EXPECT_EQ(DevRec[0].SwitchBit, (std::array<double, 4>{1, 0, 1, 0}));
    EXPECT_EQ(DevRec[0].SwitchPreset, 3);
    // Unlike the external-signal settings, the selected preset also reaches the image's system
    // bytes, and the station holds both values.
    EXPECT_EQ(model::DevMem[0].SysMem[16], 3);
    EXPECT_EQ(memory(57, 1), std::vector<uint8_t>{5});
    EXPECT_EQ(memory(16, 1), std::vector<uint8_t>{3});
}

TEST_F(SwitchPresetsTest, AFailedFrameLeavesTheRecordAndStoreSaysNothing)
{
    useTcp();
    DevRec[0].SwitchMask[9] = 6;
    const model::DevRecord record = DevRec[0];
    // With n = 1 the very next frame goes unanswered, so the selection fails on its own frame and
    // AutoOffline takes the device offline.
    silentFrom(1);
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    EXPECT_EQ(SelectSwitchPreset(0, 9), params::SetStatus::Failed);
    // Comparing with the snapshot taken before the call proves that a failed exchange changes no
    // field of the record, SwitchMask[9] included.
    EXPECT_EQ(DevRec[0], record);

    // Now offline: the store is refused, and no "Stored" appears.
    messages->expect(NotConnected, "Store");
    EXPECT_EQ(StoreSwitchPreset(0), Outcome::Refused);
    // Only the failed selection reached the station; the refused store sent nothing.
    EXPECT_EQ(frames().size(), 1u);
}

TEST_F(SwitchPresetsTest, APresetByteAboveNineSelectsNoPresetUntilOneIsChosen)
{
    useTcp();
    DevRec[0].SwitchPreset = 12;
    // Only the bytes 0 to 9 name a preset. Byte 12 gives no selection, so every preset action
    // below is refused without sending a frame.
    EXPECT_FALSE(SelectedSwitchPreset(0));
    // SetSwitch is refused without any message, since none is expected before it.
    EXPECT_EQ(SetSwitch(0, 1, true), params::SetStatus::Refused);
    messages->expect("Choose a switch preset first", "Switch");
    EXPECT_EQ(StoreSwitchPreset(0), Outcome::Refused);
    messages->expect("Choose a switch preset first", "Switch");
    // The load is refused before any file is asked for.
    EXPECT_EQ(LoadSwitchPresetFromPC(0), Outcome::Refused);
    EXPECT_TRUE(frames().empty());

    ASSERT_EQ(SelectSwitchPreset(0, 9), params::SetStatus::Sent);
    EXPECT_EQ(SelectedSwitchPreset(0), 9);
    EXPECT_EQ(SetSwitchLink(0, true), params::SetStatus::Sent);
    EXPECT_EQ(DevRec[0].SwitchLink, 1);
    EXPECT_EQ(memory(53, 1), std::vector<uint8_t>{1});
}

TEST_F(SwitchPresetsTest, SwitchPresetFilesOfEverySize)
{
    useTcp();
    DevRec[0].SwitchPreset = 1;
    DevRec[0].SwitchMask[1] = 2;
    struct Case {
        const char* name;
        QByteArray content; // null: no file
        int mask;           // -1: refused
    };
    const QString empty =
        QStringLiteral(" %1 holds 0 bytes, too few for a switch preset. Nothing has been changed.");
    // The cases are: a null content meaning no file, an empty file, one byte, and three bytes of
    // which only the first counts.
    for (const Case& c : {Case{"missing", QByteArray(), -1}, Case{"empty", QByteArray(""), -1},
                          Case{"one", Hex("0C"), 12}, Case{"long", Hex("F3 01 02"), 0xF3}}) {
        SCOPED_TRACE(c.name);
        const QString path = dataPath(QStringLiteral("preset/%1.swc").arg(c.name));
        if (!c.content.isNull())
            WriteBytes(path, c.content);
        if (c.content.isNull())
            messages->expect(" File not found. Try again.", " Error");
        else if (c.content.isEmpty())
            messages->expect(empty.arg(path), " Error");
        const double before = DevRec[0].SwitchMask[1];
        // Clearing the log makes frames() count only this case's traffic.
        log().clear();
        dialogs->choose(path);
        EXPECT_EQ(LoadSwitchPresetFromPC(0), c.mask < 0 ? Outcome::Refused : Outcome::Done);
        // Loading never creates, deletes or rewrites the chosen file, whatever the outcome.
        EXPECT_EQ(QFile::exists(path), !c.content.isNull());
        EXPECT_EQ(ReadBytes(path), c.content);
        if (c.mask < 0) {
            EXPECT_EQ(DevRec[0].SwitchMask[1], before);
            EXPECT_TRUE(frames().empty());
        } else {
            // The mask is the whole byte; the boxes show its lowest four bits.
            EXPECT_EQ(DevRec[0].SwitchMask[1], c.mask);
            // Case "long": 0xF3 = 243 is kept as the mask, while the four boxes show 243 & 15 = 3,
            // that is bits 0 and 1.
            EXPECT_EQ(DevRec[0].SwitchBit[0] + 2 * DevRec[0].SwitchBit[1] + 4 * DevRec[0].SwitchBit[2] +
                          8 * DevRec[0].SwitchBit[3],
                      c.mask & 15);
            // A loaded preset goes to the processor as exactly one frame carrying the mask.
            ASSERT_EQ(frames().size(), 1u);
            EXPECT_EQ(sim::dataOf(frames()[0], 7), c.mask);
        }
    }
}

// No processor is connected here, so saving to the PC needs no device.
TEST_F(SwitchPresetsTest, SavingAPresetWritesOneByteOverALongerFile)
{
    DevRec[0].SwitchPreset = 3;
    DevRec[0].SwitchMask[3] = 5;
    const QString path = dataPath("preset/four.swc");
    WriteBytes(path, Hex("01 02 03 04"));
    dialogs->choose(path);
    EXPECT_EQ(SaveSwitchPresetToPC(0), Outcome::Done);
    // The four old bytes are truncated, not overwritten in place, so the file is just the one mask
    // byte.
    EXPECT_EQ(ReadBytes(path), Hex("05"));
    EXPECT_EQ(dialogs->requests().back().filter, "file preset (*.swc)|*.swc");

    const QString nowhere = dataPath("nowhere/four.swc");
    dialogs->choose(nowhere);
    messages->expect(
        QStringLiteral(" The switch preset was not saved: %1 could not be written.").arg(nowhere));
    // The folder "nowhere" does not exist, so the write fails; the save reports it and returns
    // Refused.
    EXPECT_EQ(SaveSwitchPresetToPC(0), Outcome::Refused);
}

TEST_F(SwitchPresetsTest, ATypedNameGetsTheExtensionSoTheLoadListsItAndLoadsIt)
{
    useTcp();
    ASSERT_TRUE(QDir().mkpath(dataPath("preset/a.b")));
    DevRec[0].SwitchPreset = 2;
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"hall", "hall.swc"}, {"hall.SWC", "hall.SWC"}, {"hall.VMX", "hall.VMX.swc"}, {"a.b/s", "a.b/s.swc"}};
    int mask = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = dataPath(QStringLiteral("preset/") + c.typed);
        const QString saved = dataPath(QStringLiteral("preset/") + c.saved);
        // Each case saves a different mask (1, 2, 3, 4), so every file read back is known to be
        // that case's.
        DevRec[0].SwitchMask[2] = ++mask;
        dialogs->choose(typed);
        ASSERT_EQ(SaveSwitchPresetToPC(0), Outcome::Done);
        EXPECT_EQ(ReadBytes(saved), QByteArray(1, char(mask)));
        // When the extension was appended, nothing is written under the typed name.
        EXPECT_EQ(QFile::exists(typed), typed == saved);

        const QFileInfo file(saved);
        // The saved name matches the load dialog's "*.swc" filter, so the file is listed there.
        EXPECT_TRUE(file.dir().entryList({"*.swc"}, QDir::Files).contains(file.fileName()));
        DevRec[0].SwitchMask[2] = 0;
        dialogs->choose(saved);
        ASSERT_EQ(LoadSwitchPresetFromPC(0), Outcome::Done);
        EXPECT_EQ(DevRec[0].SwitchMask[2], mask);
    }

    // An appended name that exists is asked about; No keeps it.
    dialogs->choose(dataPath("preset/hall")).cancel();
    messages->expect("hall.swc already exists.\nDo you want to replace it?", "Confirm Save As",
                     ui::MsgAnswer::No);
    // The first case left hall.swc holding mask 1; answering No cancels the save and leaves that
    // byte.
    EXPECT_EQ(SaveSwitchPresetToPC(0), Outcome::Cancelled);
    EXPECT_EQ(ReadBytes(dataPath("preset/hall.swc")), QByteArray(1, char(1)));
}

TEST_F(SwitchPresetsTest, SwitchNamesRecordMatchesTheReferenceBytes)
{
    const QByteArray record = EncodeSwitchNames({"Door", "Mic", "", "Zone4", ""});
    // A record is always 128 bytes, zero-filled after the last name.
    ASSERT_EQ(record.size(), 128);
    EXPECT_EQ(record.left(22), Hex("04 00 44 6F 6F 72 03 00 4D 69 63 00 00 05 00 5A 6F 6E 65 34 00 00"));
    EXPECT_EQ(record.mid(22), QByteArray(106, '\0'));
    EXPECT_EQ(DecodeSwitchNames(record), (SwitchNames{"Door", "Mic", "", "Zone4", ""}));

    // Five long names still make one record; each is cut to the room left.
    const QString long40(40, 'x');
    const QByteArray full = EncodeSwitchNames({long40, long40, long40, long40, long40});
    EXPECT_EQ(full.size(), 128);
    const SwitchNames back = DecodeSwitchNames(full);
    EXPECT_EQ(back[2], long40);
    // Each 40-character name takes 42 bytes, so three take 126, and the fourth's 2-byte count
    // leaves 128 - 126 - 2 = 0 characters; the fifth gets nothing.
    EXPECT_EQ(back[3].size(), 128 - 3 * 42 - 2);
    EXPECT_EQ(back[4], "");
}

TEST_F(SwitchPresetsTest, SwitchNamesFilesOfEveryShape)
{
    const QByteArray good = EncodeSwitchNames({"Door", "Mic", "Stage", "Zone4", "Spare"});
    struct Case {
        const char* name;
        QByteArray content; // null: no file
        SwitchNames names;
    };
    QByteArray damaged = good;
    // The first name takes bytes 0 to 5 and the second bytes 6 to 10, so byte 11 begins the third
    // name's count.
    damaged[11] = char(0xFF); // the count of the third name runs past the record
    QByteArray longFile = good + QByteArray(64, 'z');
    // Byte 127 is padding inside the 128-byte record and falls after the five names. Neither it
    // nor the 64 trailing bytes change what is read.
    longFile[127] = 'q';
    const Case cases[] = {
        {"missing", QByteArray(), {}},
        {"empty", QByteArray(""), {}},
        {"short", good.left(14), {"Door", "Mic"}},
        {"long", longFile, {"Door", "Mic", "Stage", "Zone4", "Spare"}},
        {"damaged", damaged, {"Door", "Mic"}},
    };
    const QString path = dataPath("NameSwitch.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.content.isNull())
            WriteBytes(path, c.content);
        // Filling the names with "old" first shows that a missing or empty file replaces them with
        // the empty default rather than keeping them.
        NameSwitchRec = {"old", "old", "old", "old", "old"};
        ReadSwitchNames();
        EXPECT_EQ(NameSwitchRec, c.names);
        EXPECT_EQ(QFile::exists(path), !c.content.isNull());
        // Reading the names never creates or alters the file.
        EXPECT_EQ(ReadBytes(path), c.content);
    }
}

TEST_F(SwitchPresetsTest, SavingSwitchNamesReplacesTheFileOrKeepsEverything)
{
    const SwitchNames names{"Door", "Mic", "", "Zone4", "kept"};
    WriteBytes(dataPath("NameSwitch.ini"), QByteArray(300, 'a'));
    // A 300-byte file is replaced by exactly the encoded 128-byte record, not merged with it.
    ASSERT_TRUE(SaveSwitchNames(names));
    EXPECT_EQ(ReadBytes(dataPath("NameSwitch.ini")), EncodeSwitchNames(names));
    EXPECT_EQ(NameSwitchRec, names);

    // A data folder that cannot take the file: reported, old names kept.
    model::AppDir = dataPath("gone");
    messages->expect(QStringLiteral(" The switch names were not saved: %1 could not be written.")
                         .arg(dataPath("gone/NameSwitch.ini")),
                     " Error");
    EXPECT_FALSE(SaveSwitchNames({"a", "b", "c", "d", ""}));
    EXPECT_EQ(NameSwitchRec, names);
}
