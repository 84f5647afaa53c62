// Program files: the size table of files a load meets, atomic saves, a file
// saved from one simulated processor and loaded into another, the 456 frames
// of a load in their order, and silent processors part-way, after which the
// image, the record and the link masks are as they were.
#include "ProgramsFixture.h"
#include "link/CommandData.h"
#include "link/Commands.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/MemoryMap.h"
#include "programs/ProgramFile.h"
#include "programs/ProgramSlots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace programs;
using model::DevMem;
using model::DevRec;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Byte n is (n * 31 + seed) mod 256; with seed 7 the file starts 7, 38, 69, so two seeds give
// different files.
QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int n = 0; n < size; ++n)
        bytes[n] = char((n * 31 + seed) % 256);
    return bytes;
}

// The frames a program apply might send: 223 parameter frames of the image,
// then the whole program as memory writes, so that the processor ends with
// exactly the image's program. 451 frames, 275 progress steps.
std::vector<devlink::Request> ApplyFrames(const model::DevImage& image)
{
    using namespace devlink;
    // 16 gains, 40 EQ bands, 16 crossovers and 64 mix points make 136 frames; the outputs add 8 ×
    // 6 = 48, for 184.
    std::vector<Request> frames;
    for (int ch = 0; ch < 16; ++ch)
        frames.push_back(GainRequest(image, ch));
    for (int j = 0; j < 40; ++j)
        frames.push_back(EqBandRequest(image, j));
    for (int f = 0; f < 16; ++f)
        frames.push_back(CrossoverRequest(image, f));
    for (int k = 0; k < 64; ++k)
        frames.push_back(MixPointRequest(image, k));
    for (int o = 0; o < 8; ++o) {
        frames.push_back(NoiseGateRequest(image, o));
        frames.push_back(OutLimiterRequest(image, o));
        frames.push_back(OutDelayRequest(image, o));
        for (int part = 0; part < 3; ++part)
            frames.push_back(OutCompressorRequest(image, o, part));
    }
    // The input EQ loops could yield 8 × 3 × 2 = 48 frames, but stop at 223 in all, so only 39 of
    // them are sent.
    for (int i = 0; i < 8 && frames.size() < 223; ++i)
        for (int b = 0; b < 3 && frames.size() < 223; ++b)
            for (bool mic : {false, true})
                if (frames.size() < 223)
                    frames.push_back(InEqBandRequest(image, i, b, mic));
    // One four-byte write per step; 912 program bytes give 228 writes, and 223 + 228 = 451.
    for (int i = 0; i < model::DevImage::ProgramSize; i += 4)
        frames.push_back(WriteMem4Request(
            model::DevAddrProgram + i, {image.Mem[i], image.Mem[i + 1], image.Mem[i + 2], image.Mem[i + 3]}));
    return frames;
}

} // namespace

class ProgramFileTest : public testing_support::ProgramsFixture {
protected:
    // The apply under test's control: sends the frames of the device's image,
    // steps the bar and notes the flags it ran under.
    ApplyProgram applyFor(int dev)
    {
        // The flags are noted as the apply starts, so a test can check the load had set
        // TransferFlag and left the link busy around it.
        return [this, dev] {
            transferDuringApply = model::TransferFlag;
            busyDuringApply = !model::CommIdle;
            const auto requests = ApplyFrames(DevMem[dev]);
            EXPECT_EQ(requests.size(), 451u);
            // SendAll reports each frame's index; only the first 275 step the bar, matching the
            // step count the caller expects.
            const bool sent = SendAll(dev, requests, [&](std::size_t k) {
                if (k < 275)
                    progress.AdvanceProgress();
            });
            return sent ? params::SetStatus::Sent : params::SetStatus::Failed;
        };
    }

    // Queues the path for the open dialog, then loads into device `dev` with the apply that sends
    // that device's frames.
    LoadResult load(int dev, const QString& path)
    {
        dialogs->choose(path);
        return LoadProgramFromPC(dev, &progress, applyFor(dev));
    }

    bool transferDuringApply = false;
    bool busyDuringApply = false;
};

// Every size below 1763 bytes is refused with a message naming the path and the size; 1763 and
// more loads.
TEST_F(ProgramFileTest, LoadMeetsFilesOfEverySize)
{
    const QString tooShort = QStringLiteral(" %1 holds %2 bytes, too few for a program file of 1763 bytes. "
                                            "Nothing has been changed.");
    struct Case {
        int size; // -1: no file
        bool loads;
    };
    for (const Case c :
         {Case{-1, false}, {0, false}, {19, false}, {20, false}, {1762, false}, {1763, true}, {2000, true}}) {
        SCOPED_TRACE(c.size);
        model::ResetAllState();
        progress = {};
        const QString path = dataPath(QStringLiteral("preset/p%1.VMX").arg(c.size));
        // The missing-file case (size -1) gets an empty pattern, so the content check still
        // compares something.
        const QByteArray content = Pattern(std::max(c.size, 0), 7);
        if (c.size >= 0)
            WriteBytes(path, content);
        // Byte 912 lies past the 912 program bytes a load takes from the file, so 0x66 must
        // survive a load.
        DevMem[0].Mem[912] = 0x66;
        const model::DevImage before = DevMem[0];
        if (c.size < 0)
            messages->expect(" File not found. Try again.", " Error");
        else if (!c.loads)
            messages->expect(tooShort.arg(path).arg(c.size));

        const LoadResult result = load(0, path);
        // Offline editing runs to the end: nothing is sent, the image is the file's.
        EXPECT_EQ(result.outcome, c.loads ? Outcome::Done : Outcome::Refused);
        // A load never creates, removes or rewrites the file it reads.
        EXPECT_EQ(QFile::exists(path), c.size >= 0);
        EXPECT_EQ(ReadBytes(path), content);
        if (c.loads) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(DevMem[0].Mem.data()), 912),
                      content.left(912));
            EXPECT_EQ(DevMem[0].Mem[912], 0x66);
            EXPECT_EQ(result.fileTitle, QFileInfo(path).fileName());
        } else {
            // A refused load leaves the whole image as it was and never starts the progress bar.
            EXPECT_EQ(DevMem[0], before);
            EXPECT_EQ(progress.starts, 0);
        }
    }
}

// The old file is 3000 bytes; the save must leave exactly the encoded image, so the tail beyond it
// is gone.
TEST_F(ProgramFileTest, SaveWritesExactlyTheImageOverALongerFileAndReportsAFailure)
{
    DevMem[3].Mem[10] = 42;
    DevMem[3].ViewFlags[80] = 1;
    const QString path = dataPath("preset/older.VMX");
    WriteBytes(path, Pattern(3000, 1));
    dialogs->choose(path);
    EXPECT_EQ(SaveProgramToPC(3), Outcome::Done);
    EXPECT_EQ(ReadBytes(path), model::EncodeImage(DevMem[3]));
    EXPECT_EQ(dialogs->requests().back().filter, "file program (*.VMX)|*.VMX");
    EXPECT_EQ(dialogs->requests().back().initialFolder, dataPath("preset"));

    // A folder that does not exist makes the save fail with a message and no file.
    const QString nowhere = dataPath("missing-folder/p.VMX");
    dialogs->choose(nowhere);
    messages->expect(QStringLiteral(" The program was not saved: %1 could not be written.").arg(nowhere),
                     " Error");
    EXPECT_EQ(SaveProgramToPC(3), Outcome::Refused);
    EXPECT_FALSE(QFile::exists(nowhere));

    // A cancelled dialog gives Cancelled for both save and load.
    dialogs->cancel();
    EXPECT_EQ(SaveProgramToPC(3), Outcome::Cancelled);
    dialogs->cancel();
    EXPECT_EQ(LoadProgramFromPC(3, &progress, {}).outcome, Outcome::Cancelled);
}

// A name whose extension is not .VMX in any letter case gets .VMX added: my.show becomes
// my.show.VMX and dot. becomes dot.VMX, while the dot in the folder a.b does not count as an
// extension.
TEST_F(ProgramFileTest, ATypedNameGetsTheExtensionSoTheLoadListsItAndLoadsIt)
{
    ASSERT_TRUE(QDir().mkpath(dataPath("preset/a.b")));
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"mix", "mix.VMX"},         {"mix.VMX", "mix.VMX"},     {"lower.vmx", "lower.vmx"},
                 {"Odd.Vmx", "Odd.Vmx"},     {"my.show", "my.show.VMX"}, {"dot.", "dot.VMX"},
                 {"a.b/mix", "a.b/mix.VMX"}, {"a.b/x.VMX", "a.b/x.VMX"}};
    int seed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = dataPath(QStringLiteral("preset/") + c.typed);
        const QString saved = dataPath(QStringLiteral("preset/") + c.saved);
        QFile::remove(saved);
        // A different byte 10 for each case, so a load of the wrong file shows.
        DevMem[3].Mem[10] = uint8_t(++seed);
        const model::DevImage image = DevMem[3];
        dialogs->choose(typed);
        ASSERT_EQ(SaveProgramToPC(3), Outcome::Done);
        EXPECT_EQ(ReadBytes(saved), model::EncodeImage(image));
        // The typed name exists only when no extension was added.
        EXPECT_EQ(QFile::exists(typed), typed == saved);

        // The open dialog offers the file under its filter's pattern, and it loads.
        const QFileInfo file(saved);
        // The test expects lower.vmx and Odd.Vmx to match the *.VMX filter too.
        EXPECT_TRUE(file.dir().entryList({"*.VMX"}, QDir::Files).contains(file.fileName()));
        // Device 0 is emptied so the later load alone decides its program.
        DevMem[0] = {};
        ASSERT_EQ(load(0, saved).outcome, Outcome::Done);
        EXPECT_EQ(DevMem[0].Mem, image.Mem);
    }
}

TEST_F(ProgramFileTest, AnAppendedNameThatExistsIsReplacedOnlyWhenTheUserSaysYes)
{
    const QString saved = dataPath("preset/show.VMX");
    const QString question = QStringLiteral("show.VMX already exists.\nDo you want to replace it?");
    const QByteArray older = Pattern(1763, 5);
    WriteBytes(saved, older);
    DevMem[2].Mem[0] = 0x5A;

    // No: the dialog comes back, and a cancel there leaves the file as it was.
    dialogs->choose(dataPath("preset/show")).cancel();
    messages->expect(question, "Confirm Save As", ui::MsgAnswer::No);
    EXPECT_EQ(SaveProgramToPC(2), Outcome::Cancelled);
    ASSERT_EQ(messages->messages().size(), 1u);
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(messages->messages().back().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(messages->messages().back().defaultButton, 1); // No
    EXPECT_EQ(ReadBytes(saved), older);
    EXPECT_EQ(dialogs->requests().size(), 2u);

    // No, then another name in the dialog shown again.
    dialogs->choose(dataPath("preset/show")).choose(dataPath("preset/other"));
    messages->expect(question, "Confirm Save As", ui::MsgAnswer::No);
    EXPECT_EQ(SaveProgramToPC(2), Outcome::Done);
    EXPECT_EQ(ReadBytes(saved), older);
    EXPECT_EQ(ReadBytes(dataPath("preset/other.VMX")), model::EncodeImage(DevMem[2]));

    // Yes replaces it.
    dialogs->choose(dataPath("preset/show"));
    messages->expect(question, "Confirm Save As", ui::MsgAnswer::Yes);
    EXPECT_EQ(SaveProgramToPC(2), Outcome::Done);
    EXPECT_EQ(ReadBytes(saved), model::EncodeImage(DevMem[2]));

    // The name typed with its extension was asked about by the dialog itself.
    DevMem[2].Mem[0] = 0x5B;
    // No question is expected here: a name typed with .VMX is saved over at once.
    dialogs->choose(saved);
    EXPECT_EQ(SaveProgramToPC(2), Outcome::Done);
    EXPECT_EQ(ReadBytes(saved), model::EncodeImage(DevMem[2]));
}

TEST_F(ProgramFileTest, AFileSavedFromOneProcessorLoadsIntoAnotherAsOneBatch)
{
    useTcp(2);
    // Processor 0 gets a known program at addresses 64 to 975, which is read back into the image
    // before saving.
    station(0).with([](sim::Processor& p) {
        for (int i = 0; i < 912; ++i)
            p.at(64 + i) = uint8_t((i * 11 + 3) % 256);
        return 0;
    });
    const auto program = memory(64, 912, 0);
    std::copy(program.begin(), program.end(), DevMem[0].Mem.begin());
    DevMem[0].SysMem[17] = 1;
    DevMem[0].SysMem[18] = 4;
    DevMem[0].ViewFlags[30] = 1;
    const QString path = dataPath("preset/hall.VMX");
    dialogs->choose(path);
    ASSERT_EQ(SaveProgramToPC(0), Outcome::Done);
    ASSERT_EQ(QFileInfo(path).size(), 1763);

    // What a load keeps of the device loaded into.
    model::DevImage& target = DevMem[1];
    target.Mem[912] = 0x77;
    target.SysMem[16] = 3;
    target.SysMem[21] = 5;
    target.SysMem[29] = 1;
    model::InLinkMask[1] = 0x0C;
    const LoadResult result = load(1, path);
    ASSERT_EQ(result.outcome, Outcome::Done);

    EXPECT_EQ(memory(64, 912, 1), memory(64, 912, 0));
    const auto sent = frames(1);
    // 456 frames: the opening bracket (1E 00), the 451 apply frames, three more, and the closing
    // bracket (1E 01); the third byte 01 is device 1's frame address.
    ASSERT_EQ(sent.size(), 456u);
    EXPECT_EQ(sim::hexText(sent.front()), "F0 46 01 1E 00 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(sim::hexText(sent.back()), "F0 46 01 1E 01 00 00 00 00 00 00 00 F7");
    EXPECT_TRUE(transferDuringApply && busyDuringApply);
    EXPECT_FALSE(model::TransferFlag);
    EXPECT_TRUE(model::CommIdle);
    // The bar's maximum is 289, yet only the apply's 275 steps moved it, and it is hidden at the
    // end.
    EXPECT_EQ(progress.maximum, 289);
    EXPECT_EQ(progress.value, 275);
    EXPECT_FALSE(progress.visible);

    EXPECT_TRUE(std::equal(target.Mem.begin(), target.Mem.begin() + 912, DevMem[0].Mem.begin()));
    EXPECT_EQ(target.Mem[912], 0x77);
    EXPECT_EQ(target.SysMem[16], 3);
    EXPECT_EQ(target.SysMem[17], 1);
    EXPECT_EQ(target.SysMem[18], 4);
    EXPECT_EQ(target.SysMem[21], 5);
    EXPECT_EQ(target.SysMem[29], 1);
    EXPECT_EQ(target.ViewFlags, DevMem[0].ViewFlags);
    EXPECT_EQ(model::InLinkMask[1], 0);
    // The caption takes the file's title, here hall.VMX, after the device's IP text.
    EXPECT_EQ(LoadedCaption(1, result.fileTitle), "IP:127.0.0.3  Velmora - Program loaded from PC hall.VMX");
}

TEST_F(ProgramFileTest, ALoadOverAPacedSerialLinkSendsItsFramesInOrder)
{
    useUsb(true);
    const QString path = dataPath("preset/foyer.VMX");
    WriteBytes(path, Pattern(1763, 9));
    ASSERT_EQ(load(0, path).outcome, Outcome::Done);
    const auto sent = frames();
    ASSERT_EQ(sent.size(), 456u);
    // The paced serial link must give the same 456 frames in the same order, address byte 00 for
    // device 0.
    EXPECT_EQ(sim::hexText(sent.front()), "F0 46 00 1E 00 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(sim::hexText(sent.back()), "F0 46 00 1E 01 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(memory(64, 912), std::vector<uint8_t>(DevMem[0].Mem.begin(), DevMem[0].Mem.begin() + 912));
}

TEST_F(ProgramFileTest, NoReplyDuringALoadPutsImageRecordAndLinksBack)
{
    const QString path = dataPath("preset/p.VMX");
    WriteBytes(path, Pattern(1763, 4));
    // The opening bracket, the apply, its last frame, the ducker times after
    // it, the closing bracket.
    for (unsigned silentAt : {1u, 227u, 452u, 454u, 456u}) {
        SCOPED_TRACE(silentAt);
        restartState();
        useTcp();
        // Changed image, record and output mask, so that a rollback to anything but these values
        // shows.
        DevMem[0].Mem[100] = 1;
        DevRec[0].Gain[3] = -6;
        model::OutLinkMask[0] = 0x81;
        const model::DevImage image = DevMem[0];
        const model::DevRecord record = DevRec[0];
        silentFrom(silentAt);
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
        EXPECT_EQ(load(0, path).outcome, Outcome::Failed);
        const auto sent = frames();
        // The load stops at the silent frame: exactly silentAt frames went out and one message was
        // shown.
        EXPECT_EQ(sent.size(), silentAt);
        EXPECT_EQ(messages->messages().size(), 1u);
        EXPECT_EQ(DevMem[0], image);
        EXPECT_EQ(DevRec[0], record);
        EXPECT_EQ(model::OutLinkMask[0], 0x81);
        // TransferFlag is cleared and the bar hidden even when the load fails.
        EXPECT_FALSE(model::TransferFlag);
        EXPECT_FALSE(progress.visible);
    }
}
