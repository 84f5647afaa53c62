// The editor's program-file buttons against velmora-sim: a file saved from
// one processor and loaded into another leaves both with equal memory; a load
// over a paced serial link; files of every size; and processors that stop
// answering at the first, a middle, the last program and the last frame.
#include "ProgramWindowsFixture.h"
#include "editor/ProgramApply.h"
#include "editor/Registry.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/MemoryMap.h"
#include "programs/windows/ProgramButtons.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// The helper asserts that the file opens for writing and that every byte is written. Being void, a
// failed ASSERT returns only from this helper, not from the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened yields an empty array, so a missing file compares equal to empty
// content, as in the size -1 case below.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramButtonsTest : public ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        // saveImage and the tests write their files into this preset folder under the data
        // directory.
        QDir(dataDir()).mkpath("preset");
    }
    // A valid program unlike the factory one: gains, delays and names moved.
    model::DevImage variedImage(int seed) const
    {
        // The image starts from the editor's slot-0 image, and four groups of bytes are then set
        // from seed. For example, seed 7 gives channel 0 the byte 200 + 7 % 40 = 207, gives output
        // 0's delay byte 7, and sets name slot 3 to 'A' + 7 = 'H'.
        model::DevImage image = model::DevMem[0];
        for (int ch = 0; ch < 8; ++ch)
            image.Mem[472 + ch] = uint8_t(200 + (seed + ch) % 40);
        for (int o = 0; o < 8; ++o)
            image.Mem[model::MemDelay[o] + 1] = uint8_t(seed + o);
        image.Mem[model::MemNameSlot[3]] = uint8_t('A' + seed % 26);
        image.Mem[model::MemMicLineMask] = uint8_t(seed);
        return image;
    }
    QString saveImage(const QString& name, const model::DevImage& image)
    {
        // The bytes written are those of EncodeImage, and the returned path is what load and
        // dialogs->choose expect.
        const QString path = dataPath("preset/" + name);
        WriteFile(path, model::EncodeImage(image));
        return path;
    }
    // The helper answers the file dialog with path and runs LoadProgramFile on editor window 0. It
    // returns the number of frames sent during the load, or 0 when there is neither bus nor server
    // to log frames.
    std::size_t load(const QString& path)
    {
        dialogs->choose(path);
        const bool online = bus || server;
        // The log size is taken before the load, so framesSince counts only the frames of this
        // load.
        const std::size_t mark = online ? frameLog().size() : 0;
        editor::FrmCtrl& w = *editor::DevWindow(0);
        programs::LoadProgramFile(w, editor::ApplyTo(w));
        return online ? framesSince(mark).size() : 0;
    }
};

TEST_F(ProgramButtonsTest, AFileSavedFromOneProcessorLoadsIntoAnotherWithEqualMemory)
{
    // Processor A, with a program of its own, saves its program to a file.
    auto processors = sim::startTcpProcessors(2, 2);
    comm::CommSettings().tcpPort = processors[0]->port();
    model::CurConnType = model::ConnTcp;
    // A's memory is changed directly, so its program differs from B's before the editor reads it.
    processors[0]->station().with([](sim::Processor& p) {
        for (int ch = 0; ch < 8; ++ch)
            p.at(64 + 472 + ch) = uint8_t(210 + ch);
        p.at(64 + model::MemMicLineMask) = 0x35;
        p.at(64 + model::MemNameSlot[9]) = 'Z';
        return 0;
    });
    // Both slots must reach State 1 before the windows open, since the save goes through slot 0
    // and the load through slot 1.
    for (int slot = 0; slot < 2; ++slot) {
        model::DeviceEntry& entry = model::DeviceTable[slot];
        entry.Used = true;
        entry.ConnType = model::ConnTcp;
        entry.IPText = QStringLiteral("127.0.0.%1").arg(2 + slot);
        entry.IP = sim::loopbackOctets(entry.IPText.toStdString());
        model::DevId[slot] = slot;
        devlink::ConnectDevice(slot);
        ASSERT_EQ(entry.State, 1);
    }
    ASSERT_TRUE(open(0));
    const QString path = dataPath("preset/hall.VMX");
    dialogs->choose(path);
    programs::SaveProgramFile(*editor::DevWindow(0));
    // The saved file must equal the encoding of the editor's slot-0 image, which the editor read
    // from A.
    ASSERT_EQ(FileBytes(path), model::EncodeImage(model::DevMem[0]));

    editor::FrmCtrl* w = open(1);
    ASSERT_TRUE(w);
    dialogs->choose(path);
    // B's log size is taken before the load, so only the frames received during the load are
    // counted.
    const std::size_t mark = processors[1]->log().size();
    programs::LoadProgramFile(*w, editor::ApplyTo(*w));
    const auto sent = processors[1]->log().received();
    EXPECT_EQ(sent.size() - mark, 456u);
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.3  Velmora - Program loaded from PC hall.VMX");

    const auto a = processors[0]->station().memory(64, 912);
    auto b = processors[1]->station().memory(64, 912);
    // Two bytes A's editor rebuilt when it opened, without sending (Mem(464)
    // from the master slider, Mem(468) from the Line inputs): the file and B
    // hold the editor's bytes, A its own until they are next sent.
    for (int i : {464, 468}) {
        EXPECT_EQ(b[i], uint8_t(FileBytes(path)[i]));
        // Once B is shown to match the file at this byte, A's value is copied in, so the full
        // comparison below does not fail on it.
        b[i] = a[i];
    }
    for (int i = 0; i < 912; ++i)
        EXPECT_EQ(int(a[i]), int(b[i])) << "Mem " << i;
}

// With pacing on, the test checks the order of the 456-frame batch. The first and last frames are
// compared in full and three others by prefix, and the image is then checked against the
// processor's memory.
TEST_F(ProgramButtonsTest, ALoadOverAPacedSerialLinkSendsTheBatchInOrder)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    bus->setPacing(true);
    const QString path = saveImage("foyer.VMX", variedImage(7));
    dialogs->choose(path);
    const std::size_t mark = frameLog().size();
    programs::LoadProgramFile(*w, editor::ApplyTo(*w));
    const auto sent = framesSince(mark);
    ASSERT_EQ(sent.size(), 456u);
    EXPECT_EQ(Hex(sent.front()), "F0 46 00 1E 00 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(Hex(sent[1]).substr(0, 14), "F0 46 00 1F 00");            // the balanced mask of input 0
    EXPECT_EQ(Hex(sent[sent.size() - 5]).substr(0, 11), "F0 46 00 4B"); // the apply's last frame
    EXPECT_EQ(Hex(sent[sent.size() - 2]).substr(0, 11), "F0 46 00 11"); // the stereo-pair mask
    EXPECT_EQ(Hex(sent.back()), "F0 46 00 1E 01 00 00 00 00 00 00 00 F7");
    // The caption begins with a blank where TCP windows show "IP:...", because this window is on
    // the serial link.
    EXPECT_EQ(w->windowTitle(), " Velmora - Program loaded from PC foyer.VMX");
    expectMemoryEqualsImage();
}

// Buttons 2, 11, 3 and 10 must each open the named modal with CtrlBusy set. Button 1 then saves
// and button 0 loads the same file, after which CtrlBusy is clear and CommIdle is set.
TEST_F(ProgramButtonsTest, TheEditorsButtonsOpenTheProgramWindowsAndFiles)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    for (const auto& [button, form] :
         {std::pair{2, "FrmStore"}, {11, "FrmStoreExtra"}, {3, "FrmRead"}, {10, "FrmReadExtra"}}) {
        QString opened;
        // The handler runs while the dialog is shown, so CtrlBusy is checked there, and the dialog
        // is closed so the next button can be tried.
        OnNextModal([&](QWidget* d) {
            opened = d->objectName();
            EXPECT_TRUE(model::CtrlBusy);
            d->close();
        });
        w->Command2[button]->click();
        EXPECT_EQ(opened, form);
    }
    const QString path = dataPath("preset/bar.VMX");
    dialogs->choose(path);
    w->Command2[1]->click();
    EXPECT_EQ(FileBytes(path), model::EncodeImage(model::DevMem[0]));
    dialogs->choose(path);
    const std::size_t mark = frameLog().size();
    w->Command2[0]->click();
    EXPECT_EQ(framesSince(mark).size(), 456u);
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.2  Velmora - Program loaded from PC bar.VMX");
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(model::CommIdle);
}

// Sizes run from -1 (no file) through 0, 19, 20 and 1762 up to 1763 and 2000. Only 1763 or more
// loads, and the image takes the file's first 912 bytes. Smaller files raise the too-short message
// and leave both image and caption as they were.
TEST_F(ProgramButtonsTest, TheLoadMeetsFilesOfEverySize)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    const QString tooShort = QStringLiteral(" %1 holds %2 bytes, too few for a program file of 1763 bytes. "
                                            "Nothing has been changed.");
    const QByteArray program = model::EncodeImage(variedImage(3));
    for (const int size : {-1, 0, 19, 20, 1762, 1763, 2000}) {
        SCOPED_TRACE(size);
        const QString path = dataPath(QStringLiteral("preset/p%1.VMX").arg(size));
        // std::max keeps -1 out of left(). Sizes beyond the encoded program are padded with 0x5A
        // bytes.
        QByteArray content = program.left(std::max(size, 0));
        if (size > program.size())
            content += QByteArray(size - program.size(), '\x5A');
        // No file is written for -1, which leads the load into the not-found message.
        if (size >= 0)
            WriteFile(path, content);
        const bool loads = size >= 1763;
        if (size < 0)
            messages->expect(" File not found. Try again.", " Error");
        else if (!loads)
            messages->expect(tooShort.arg(path).arg(size), " Error");
        // The image and a marker caption are kept, so a refused load can be shown to leave both
        // untouched.
        const model::DevImage before = model::DevMem[0];
        w->setWindowTitle("before");
        load(path);
        EXPECT_TRUE(messages->allConsumed());
        // Whatever the outcome, the load must neither create, delete nor rewrite the file.
        EXPECT_EQ(QFile::exists(path), size >= 0);
        EXPECT_EQ(FileBytes(path), content);
        if (loads) {
            // expectImageIs ignores bytes 464 and 468, which the apply rebuilds without sending.
            expectImageIs(std::vector<uint8_t>(program.begin(), program.begin() + 912));
            EXPECT_EQ(w->windowTitle(),
                      "IP:127.0.0.2  Velmora - Program loaded from PC " + QFileInfo(path).fileName());
        } else {
            EXPECT_EQ(model::DevMem[0], before);
            EXPECT_EQ(w->windowTitle(), "before");
        }
        EXPECT_FALSE(model::TransferFlag);
        EXPECT_TRUE(model::CommIdle);
    }
}

// Where the processor stops answering: 0 first frame, 1 middle, 2 the last
// frame before the closing bracket (the stereo-pair mask), 3 the closing
// bracket.
class ProgramLoadFaultTest : public ProgramButtonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramLoadFaultTest, NoReplyStopsTheLoadAndChangesNeitherImageNorRecord)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // A first load counts the batch and leaves a program to fall back to.
    const std::size_t batch = load(saveImage("first.VMX", variedImage(1)));
    ASSERT_EQ(batch, 456u);
    // For a 456-frame batch, the four parameters start the silence 1, 228, 455 or 456 frames into
    // the second load.
    const std::size_t at[] = {1, batch / 2, batch - 1, batch};
    const std::size_t silentAt = at[GetParam()];

    // A known mask value is set here, so the test can check that the failed load leaves it alone.
    model::OutLinkMask[0] = 0x81;
    const model::DevImage image = model::DevMem[0];
    const model::DevRecord record = model::DevRec[0];
    const QString caption = w->windowTitle();
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::Silent;
    // fromFrame counts from the total the sim has received so far, so the silence begins silentAt
    // frames into the second load.
    rule.fromFrame = sim().framesReceived() + unsigned(silentAt);
    sim().addFault(rule);
    // Exactly one disconnect message is expected; the count is checked after the load.
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    // The second load must stop after sending exactly silentAt frames.
    EXPECT_EQ(load(saveImage("second.VMX", variedImage(2))), silentAt);
    EXPECT_EQ(messages->messages().size(), 1u);
    EXPECT_EQ(model::DevMem[0], image);
    EXPECT_EQ(model::DevRec[0], record);
    EXPECT_EQ(model::OutLinkMask[0], 0x81);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_FALSE(model::TransferFlag);
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    // The window must close on its own within two seconds of the failed load.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isOpen(); }, 2000));
}

// Each value picks one entry of at[] in the test above.
INSTANTIATE_TEST_SUITE_P(Frames, ProgramLoadFaultTest, ::testing::Values(0, 1, 2, 3));

} // namespace
