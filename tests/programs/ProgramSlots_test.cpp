// Storing the editor's program into a slot of velmora-sim and reading slots
// back, over loopback TCP and a paced pseudo-terminal: frames in their order,
// the slot's bytes against the image, the progress bar, refusals, and a table
// of silent processors at the first, a middle, the last program and the last
// frame, which change neither image nor record.
#include "ProgramsFixture.h"
#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "programs/ProgramSlots.h"

using namespace programs;
using model::DevMem;
using model::DevRec;

namespace {

// The refusal text a store or read gives when the device has no link.
const QString NotConnected = QStringLiteral("The device is not connected: nothing was changed");
// The loss message for the fixture's TCP processor at 127.0.0.2.
const QString TcpLost = QStringLiteral("Device @ IP:127.0.0.2 will be disconnected");

// A program unlike the factory one, so that a copy shows where it came from.
void FillImage(model::DevImage& image, int seed)
{
    // Byte i is (i * 13 + seed) mod 253, which differs from the processor's pattern of
    // storeInProcessor.
    for (int i = 0; i < model::DevImage::ProgramSize; ++i)
        image.Mem[i] = uint8_t((i * 13 + seed) % 253);
}

// The image's first ProgramSize bytes, the part a slot holds.
std::vector<uint8_t> ImageProgram(int dev)
{
    return {DevMem[dev].Mem.begin(), DevMem[dev].Mem.begin() + model::DevImage::ProgramSize};
}

// The frame's first two data bytes, high byte first: 0x15 and 0xD0 give 5584.
int AddressOf(const sim::Frame& f)
{
    return sim::dataOf(f, 0) << 8 | sim::dataOf(f, 1);
}

} // namespace

class ProgramSlotsTest : public testing_support::ProgramsFixture {
protected:
    // Every test starts with image program seed 5, so a stored slot can be checked against it.
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        FillImage(DevMem[0], 5);
    }

    // A program stored in device program n of the processor, unlike the image.
    void storeInProcessor(int n, const std::string& name, int seed)
    {
        // Writes the pattern (i * 7 + seed) mod 251 into the working program, then lets the
        // simulator store it as program n under `name`.
        station().with([&](sim::Processor& p) {
            for (int i = 0; i < model::DevImage::ProgramSize; ++i)
                p.at(sim::addr::Program + i) = uint8_t((i * 7 + seed) % 251);
            p.storeProgram(n, name);
            return 0;
        });
    }

    // Besides the fixture's state, also clears the noted applies and refills the image, so each
    // loop run starts alike.
    void restart()
    {
        restartState();
        applied.clear();
        FillImage(DevMem[0], 5);
    }

    Outcome read(SlotRef where)
    {
        // The apply notes the four flags it ran under, moves the bar 275 steps and sends one
        // bracket frame through the same sender as the setters.
        return ReadProgram(0, where, &progress, [&] {
            applied.push_back({model::TxInhibit, model::NoPlot, model::TransferFlag, !model::CommIdle});
            for (int k = 0; k < 275; ++k)
                progress.AdvanceProgress();
            // The apply's frames go through the sender like the setters' do.
            return params::SendRequest(0, devlink::BulkBracketRequest(0));
        });
    }

    // One entry per apply run: TxInhibit, NoPlot, TransferFlag and whether the link was busy.
    std::vector<std::array<bool, 4>> applied;
};

TEST_F(ProgramSlotsTest, StoreIntoProgramSlotSendsTheProgramTheNameAndTheProgramNumber)
{
    useTcp();
    ASSERT_EQ(StoreProgram(0, {SlotKind::Program, 5}, "Live", &progress), Outcome::Done);

    const auto sent = frames();
    // 233 frames: 228 four-byte writes of the program, 4 of the name, and one that selects the
    // program.
    ASSERT_EQ(sent.size(), 233u);
    for (int k = 0; k < 228; ++k) {
        ASSERT_EQ(sim::commandOf(sent[k]), devlink::CmdWriteMem4) << k;
        // Slot 5 starts at 5584, and each slot is 912 bytes from slot(n) = 1024 + 912 × n; the
        // 228th write goes to 5584 + 4 × 227 = 6492.
        ASSERT_EQ(AddressOf(sent[k]), 5584 + 4 * k) << k;
    }
    EXPECT_EQ(AddressOf(sent[227]), 6492);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sim::commandOf(sent[228 + k]), devlink::CmdWriteMem4);
        // The name's 16 bytes go to addresses 496 to 511 in four writes.
        EXPECT_EQ(AddressOf(sent[228 + k]), 496 + 4 * k);
    }
    EXPECT_EQ(sim::hexText(sent[232]), "F0 46 00 11 00 12 00 00 05 00 00 00 F7");

    const QString padded = QStringLiteral("Live            ");
    EXPECT_EQ(DevRec[0].ProgName[5], padded);
    // 85 (0x55) marks slot 5 as stored, both in the record and in image byte 463.
    EXPECT_EQ(DevRec[0].SlotStored[5], 85);
    EXPECT_EQ(DevMem[0].Mem[463], 0x55);
    EXPECT_EQ(memory(sim::addr::slot(5), 912), ImageProgram(0));
    // The name written at 496 matches bytes 432 to 447 of the stored slot.
    EXPECT_EQ(memory(496, 16), memory(sim::addr::slot(5) + 432, 16));
    EXPECT_EQ(memory(sim::addr::ProgramNo, 1), std::vector<uint8_t>{5});
    // The bar ends at 232 of 238, then is hidden.
    EXPECT_EQ(progress.maximum, 238);
    EXPECT_EQ(progress.value, 232);
    EXPECT_FALSE(progress.visible);
    EXPECT_TRUE(messages->messages().empty());
}

TEST_F(ProgramSlotsTest, StoreIntoExtraSlotOverAPacedSerialLinkLeavesTheProgramNumberAlone)
{
    useUsb(true);
    station().with([](sim::Processor& p) { return p.at(sim::addr::ProgramNo) = 3; });
    // Extra slot 3 is slot 9 (extra n is slot n + 6), at 9232 = 1024 + 912 × 9; the processor's
    // program number is set to 3 first to show it is not rewritten.
    ASSERT_EQ(StoreProgram(0, {SlotKind::Extra, 3}, "", &progress), Outcome::Done);

    const auto sent = frames();
    // Only 232 frames: the program and the name, with no program-select frame.
    ASSERT_EQ(sent.size(), 232u);
    EXPECT_EQ(AddressOf(sent[0]), 9232);
    EXPECT_EQ(AddressOf(sent[227]), 10140);
    EXPECT_EQ(AddressOf(sent[231]), 508);
    // An empty name is stored as 16 spaces.
    EXPECT_EQ(DevRec[0].ExtraName[3], QString(16, ' '));
    EXPECT_EQ(DevRec[0].ExtraStored[3], 85);
    EXPECT_EQ(memory(sim::addr::slot(9), 912), ImageProgram(0));
    EXPECT_EQ(memory(sim::addr::ProgramNo, 1), std::vector<uint8_t>{3});
}

TEST_F(ProgramSlotsTest, StoreFramesCarryANameCutOrPaddedToSixteenSingleByteCharacters)
{
    model::DevImage stored;
    const auto sent =
        StoreFrames(DevMem[0], {SlotKind::Program, 0}, QString::fromUtf8("Caf\u00e9 \u20ac"), &stored);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&stored.Mem[432]), 16),
              QByteArray("Caf\xe9 ?          "));
    // Names longer than 16 characters are cut to their first 16.
    EXPECT_EQ(PadProgramName("Sixteen chars!!!xyz"), "Sixteen chars!!!");

    // Trailing spaces are dropped before the length check, so 16 characters plus spaces pass and
    // come back trimmed; 17 characters are refused with a message.
    QString name = QStringLiteral("Sixteen chars!!!   ");
    EXPECT_TRUE(CheckProgramName(name));
    EXPECT_EQ(name, "Sixteen chars!!!");
    messages->expect("Max size of the program name is 16 characters", "Program name");
    name = QStringLiteral("Seventeen chars!!");
    EXPECT_FALSE(CheckProgramName(name));
}

TEST_F(ProgramSlotsTest, StoreAndReadRefuseADeviceThatIsNotConnected)
{
    // Slot 1 is marked stored so the read is refused for the missing link, not for an empty slot.
    const model::DevImage image = DevMem[0];
    DevRec[0].SlotStored[1] = 85;
    const model::DevRecord record = DevRec[0];
    messages->expect(NotConnected, "Store Program");
    EXPECT_EQ(StoreProgram(0, {SlotKind::Program, 1}, "Live", &progress), Outcome::Refused);
    messages->expect(NotConnected, "Read program");
    EXPECT_EQ(read({SlotKind::Program, 1}), Outcome::Refused);
    EXPECT_EQ(DevMem[0], image);
    EXPECT_EQ(DevRec[0], record);
    EXPECT_EQ(progress.starts, 0);
    EXPECT_TRUE(applied.empty());
}

TEST_F(ProgramSlotsTest, NoReplyDuringAStoreChangesNeitherImageNorRecord)
{
    // Silence at the first write, a middle one, the last program write and the final
    // program-select frame.
    for (unsigned silentAt : {1u, 117u, 228u, 233u}) {
        SCOPED_TRACE(silentAt);
        restart();
        useTcp();
        const model::DevImage image = DevMem[0];
        const model::DevRecord record = DevRec[0];
        silentFrom(silentAt);
        messages->expect(TcpLost, "Communication problem");
        EXPECT_EQ(StoreProgram(0, {SlotKind::Program, 2}, "Live", &progress), Outcome::Failed);
        EXPECT_EQ(frames().size(), silentAt);
        EXPECT_EQ(messages->messages().size(), 1u);
        EXPECT_EQ(DevMem[0], image);
        EXPECT_EQ(DevRec[0], record);
        EXPECT_FALSE(progress.visible);
        // After the failed store, the device table shows state 0 for device 0.
        EXPECT_EQ(model::DeviceTable[0].State, 0);
    }
}

TEST_F(ProgramSlotsTest, NoReplyOnASerialLinkStopsTheStoreWithoutCommError)
{
    useUsb(false);
    const model::DevRecord record = DevRec[0];
    silentFrom(2);
    // On the serial link the no-reply message differs and CommError stays false; the store still
    // fails after its second frame.
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    EXPECT_EQ(StoreProgram(0, {SlotKind::Extra, 0}, "Live", &progress), Outcome::Failed);
    EXPECT_FALSE(model::CommError);
    EXPECT_EQ(frames().size(), 2u);
    EXPECT_EQ(DevRec[0], record);
}

TEST_F(ProgramSlotsTest, ReadTakesTheSlotOverRecallsItAndAppliesItWithoutSending)
{
    useTcp();
    storeInProcessor(2, "Speech", 9);
    DevRec[0].SlotStored[2] = 85;
    DevRec[0].ProgName[2] = "Speech          ";
    DevRec[0].SwitchLink = 1;
    model::InLinkMask[0] = 0x0F;
    model::OutLinkMask[0] = 0xF0;
    log().clear();

    // 115 frames: 114 eight-byte reads of slot 2 from 2848 = 1024 + 912 × 2 (114 × 8 = 912), then
    // a recall frame with data byte 02.
    ASSERT_EQ(read({SlotKind::Program, 2}), Outcome::Done);
    const auto sent = frames();
    ASSERT_EQ(sent.size(), 115u);
    for (int k = 0; k < 114; ++k) {
        ASSERT_EQ(sim::commandOf(sent[k]), devlink::CmdReadMem8);
        ASSERT_EQ(AddressOf(sent[k]), 2848 + 8 * k);
    }
    EXPECT_EQ(sim::hexText(sent[114]), "F0 46 00 1B 02 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(ImageProgram(0), memory(sim::addr::slot(2), 912));
    // The recall makes the processor's working program at 64 equal the slot.
    EXPECT_EQ(memory(64, 912), memory(sim::addr::slot(2), 912));

    // The apply ran once, with all four flags set, and all of them are cleared afterwards.
    EXPECT_EQ(applied, (std::vector<std::array<bool, 4>>{{true, true, true, true}}));
    EXPECT_FALSE(model::TxInhibit || model::NoPlot || model::TransferFlag);
    EXPECT_TRUE(model::CommIdle);
    // The 114 reads plus the apply's 275 steps give the bar's value of 389 out of 403.
    EXPECT_EQ(progress.maximum, 403);
    EXPECT_EQ(progress.value, 389);
    EXPECT_FALSE(progress.visible);
    // With SwitchLink set, reading program slot 2 sets switch preset 2, in the record and in
    // system byte 16, and clears both link masks.
    EXPECT_EQ(DevRec[0].SwitchPreset, 2);
    EXPECT_EQ(DevMem[0].SysMem[16], 2);
    EXPECT_EQ(model::InLinkMask[0] | model::OutLinkMask[0], 0);
    // Labels number program slots from 1, so slot 2 shows as P03.
    EXPECT_EQ(ProgramLabel(0, {SlotKind::Program, 2}), "P03: Speech          ");
}

TEST_F(ProgramSlotsTest, ReadOfAnExtraSlotOverAPacedSerialLinkLeavesTheSwitchPreset)
{
    useUsb(true);
    storeInProcessor(9, "Evening", 3);
    DevRec[0].ExtraStored[3] = 85;
    DevRec[0].SwitchLink = 1;
    DevRec[0].SwitchPreset = 7;
    log().clear();

    ASSERT_EQ(read({SlotKind::Extra, 3}), Outcome::Done);
    const auto sent = frames();
    ASSERT_EQ(sent.size(), 115u);
    EXPECT_EQ(AddressOf(sent[0]), 9232);
    // Extra 3 is read from slot 9: 9232 up to 9232 + 8 × 113 = 10136, and the recall frame carries
    // 9.
    EXPECT_EQ(AddressOf(sent[113]), 10136);
    EXPECT_EQ(sim::dataOf(sent[114], 0), 9);
    EXPECT_EQ(ImageProgram(0), memory(sim::addr::slot(9), 912));
    // A read of an extra slot leaves switch preset 7 even with SwitchLink set.
    EXPECT_EQ(DevRec[0].SwitchPreset, 7);
}

TEST_F(ProgramSlotsTest, ReadOfAnEmptySlotIsRefusedBeforeAnythingIsSent)
{
    useTcp();
    messages->expect("Program empty", "Read program Extra");
    // Extra slot 0 has no stored mark of 85 in the record, so the read is refused with a critical
    // message before any frame.
    EXPECT_EQ(read({SlotKind::Extra, 0}), Outcome::Refused);
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(messages->messages().front().icon, ui::MsgIcon::Critical);
}

TEST_F(ProgramSlotsTest, NoReplyDuringAReadChangesNeitherImageNorRecord)
{
    // Silence at the first read, a middle one, the last read (114) and the recall frame (115); the
    // apply never runs in any of them.
    for (unsigned silentAt : {1u, 57u, 114u, 115u}) {
        SCOPED_TRACE(silentAt);
        restart();
        useTcp();
        storeInProcessor(4, "Speech", 1);
        log().clear();
        DevRec[0].SlotStored[4] = 85;
        DevRec[0].SwitchLink = 1;
        model::InLinkMask[0] = 3;
        const model::DevImage image = DevMem[0];
        const model::DevRecord record = DevRec[0];
        silentFrom(silentAt);
        messages->expect(TcpLost, "Communication problem");
        EXPECT_EQ(read({SlotKind::Program, 4}), Outcome::Failed);
        EXPECT_EQ(frames().size(), silentAt);
        EXPECT_EQ(messages->messages().size(), 1u);
        EXPECT_EQ(DevMem[0], image);
        EXPECT_EQ(DevRec[0], record);
        EXPECT_EQ(model::InLinkMask[0], 3);
        EXPECT_TRUE(applied.empty());
        EXPECT_FALSE(progress.visible);
    }
}

TEST_F(ProgramSlotsTest, LabelsAndCaptionsNameTheSlotByConnectionType)
{
    DevRec[0].ProgName[2] = "Live            ";
    DevRec[0].ExtraName[0] = "Foyer           ";
    DevRec[0].ExtraName[3] = "Night           ";
    model::DevId[0] = 5;
    model::DeviceTable[0].IPText = "127.0.0.9";
    // Extra slots follow the six program slots in the labels: extra 0 is P07 and extra 3 is P10.
    EXPECT_EQ(ProgramLabel(0, {SlotKind::Extra, 0}), "P07: Foyer           ");
    EXPECT_EQ(ProgramLabel(0, {SlotKind::Extra, 3}), "P10: Night           ");
    // Captions start by connection type: RS485 with the device id as ID:05, USB with nothing, TCP
    // with the IP text; extra slots show as E01 and up.
    model::CurConnType = model::ConnRs485;
    EXPECT_EQ(ProgramCaption(0, {SlotKind::Program, 2}),
              "ID:05 Velmora - Program load from device - 03: Live            ");
    model::CurConnType = model::ConnUsb;
    EXPECT_EQ(ProgramCaption(0, {SlotKind::Extra, 3}),
              " Velmora - Program load from device - E04: Night           ");
    model::CurConnType = model::ConnTcp;
    EXPECT_EQ(ProgramCaption(0, {SlotKind::Extra, 0}),
              "IP:127.0.0.9  Velmora - Program load from device - E01: Foyer           ");
}
