// Connecting processors of the simulator over loopback TCP, a pseudo-terminal
// as a USB port and a pseudo-terminal as an RS-485 bus: the frames in their
// order, what lands in the slot, and failures part-way.
#include "PtyBus.h"
#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/Connect.h"
#include "link/ConnectView.h"
#include "link/DeviceIdentity.h"
#include "link/DeviceSlots.h"
#include "link/ReadAllFromDevice.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <algorithm>

using model::DeviceTable;
using model::DevMem;
using model::DevRec;

namespace {

// A device panel that records what the connect shows on it.
class RecordingPanel : public devlink::ConnectView {
public:
    void StartProgress(int maximum) override
    {
        maximum_ = maximum;
        value = 0;
        ++starts;
    }
    void AdvanceProgress() override
    {
        ++steps;
        value = std::min(value + 1, maximum_);
    }
    void HideProgress() override { ++hides; }
    void ShowConnectionState(bool connected, const QString& caption) override
    {
        states.push_back(connected);
        captions.push_back(caption);
    }
    void ShowNickName(const QString& name) override { nickNames.push_back(name); }
    void RestorePointer() override {}
    QPointF PositionTwips() const override { return {}; }

    int starts = 0, steps = 0, value = 0, hides = 0;
    std::vector<bool> states;
    QStringList captions;
    QStringList nickNames;

private:
    int maximum_ = 0;
};

// A working program unlike the factory one, so that the image shows where it came from.
void FillProgram(sim::Processor& p, int seed)
{
    for (int i = 0; i < sim::addr::ProgramSize; ++i)
        p.at(sim::addr::Program + i) = uint8_t((i * 7 + seed) % 251);
}

std::array<uint8_t, 912> ProgramOf(int slot)
{
    std::array<uint8_t, 912> program;
    std::copy_n(DevMem[slot].Mem.begin(), 912, program.begin());
    return program;
}

int Count(const std::vector<sim::Frame>& frames, uint8_t command)
{
    return int(std::count_if(frames.begin(), frames.end(),
                             [&](const sim::Frame& f) { return sim::commandOf(f) == command; }));
}

} // namespace

class ConnectTest : public testing_support::SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        model::AppDir = dataDir();
        QDir(dataDir()).mkpath("ports");
    }

    // Processors on 127.0.0.2.. (one ephemeral port for all), added to slots 0...
    void startTcp(int count)
    {
        tcp = sim::startTcpProcessors(count, 2);
        comm::CommSettings().tcpPort = tcp[0]->port();
        model::CurConnType = model::ConnTcp;
        for (int k = 0; k < count; ++k) {
            model::CurIP = {127, 0, 0, int16_t(2 + k)};
            devlink::AddDeviceRecord(k);
        }
    }

    // Processors behind ports/COM3 with the given addresses (0 alone: USB),
    // added to slots 0...
    void startSerial(const std::vector<uint8_t>& ids)
    {
        const std::string link = dataPath("ports/COM3").toStdString();
        if (ids == std::vector<uint8_t>{0}) {
            bus = sim::PtyBus::usb(std::make_shared<sim::Station>(), link);
            model::CurConnType = model::ConnUsb;
        } else {
            bus = sim::PtyBus::rs485(ids, link);
            model::CurConnType = model::ConnRs485;
        }
        model::InitCfg.ComPort = 3;
        for (size_t k = 0; k < ids.size(); ++k) {
            model::CurRS485ID = ids[k];
            devlink::AddDeviceRecord(int(k));
        }
    }

    sim::Station& station(int k) { return bus ? bus->station(k) : tcp.at(k)->station(); }
    sim::FrameLog& log(int k) { return bus ? bus->log() : tcp.at(k)->log(); }

    // Connects the slot with a recording panel; its frames as the simulator saw them.
    std::vector<sim::Frame> connect(int slot)
    {
        devlink::SetConnectView(slot, &panel);
        log(slot).clear();
        devlink::ConnectDevice(slot);
        devlink::SetConnectView(slot, nullptr);
        return log(slot).received();
    }

    std::vector<std::unique_ptr<sim::TcpServer>> tcp;
    std::unique_ptr<sim::PtyBus> bus;
    RecordingPanel panel;
};

// One processor per transport, set apart from the factory state.
struct Transport {
    const char* name;
    std::vector<uint8_t> serialIds; // empty: TCP/IP
    int slot;                       // the slot connected
    int probes;                     // frames before the reads
    const char* caption;
};

void PrintTo(const Transport& t, std::ostream* os)
{
    *os << t.name;
}

class ConnectOverEachLink : public ConnectTest, public testing::WithParamInterface<Transport> {};

TEST_P(ConnectOverEachLink, ReadsTheWholeProcessorInTheFrameOrder)
{
    const Transport& t = GetParam();
    const int count = t.serialIds.empty() ? 3 : int(t.serialIds.size());
    if (t.serialIds.empty())
        startTcp(count);
    else
        startSerial(t.serialIds);
    for (int k = 0; k < count; ++k)
        station(k).with([&](sim::Processor& p) { FillProgram(p, 10 * k); });
    station(t.slot).with([](sim::Processor& p) {
        p.setNickName("Main hall");
        p.storeProgram(1, "Speech");
        p.storeProgram(8, "Night");
        p.at(sim::addr::slot(2) + sim::addr::MemStoredMark) = 84; // only 85 marks a stored program
        p.at(sim::addr::slot(3) + sim::addr::MemStoredMark) = 86;
        for (int k = 0; k < 10; ++k)
            p.at(sim::addr::SwitchMasks + k) = uint8_t(k + 1);
        p.at(sim::addr::SwitchLink) = 7;
        p.at(sim::addr::ProgramNo) = 4;
        p.at(sim::addr::PanelLock) = 1;
    });
    DevMem[t.slot].Mem[912] = 0x5A;

    const std::vector<sim::Frame> frames = connect(t.slot);

    EXPECT_EQ(DeviceTable[t.slot].State, 1);
    EXPECT_FALSE(model::NotFound[t.slot]);
    EXPECT_EQ(ProgramOf(t.slot), station(t.slot).workingProgram());
    EXPECT_EQ(DevMem[t.slot].Mem[912], 0x5A); // not part of the program
    // Probe, two device-name reads, 114 reads of the working program, then 29
    // frames plus two per stored program.
    ASSERT_EQ(int(frames.size()), t.probes + 116 + 29 + 2 * 2);
    for (const sim::Frame& f : frames)
        EXPECT_EQ(sim::addressOf(f), t.serialIds.empty() ? t.slot : t.serialIds[t.slot]);
    EXPECT_EQ(sim::commandOf(frames[0]), 0x00);
    EXPECT_EQ(sim::dataOf(frames[0], 1), t.serialIds.empty() ? 1 : 0);
    EXPECT_EQ(sim::commandOf(frames[t.probes]), 0x28);
    EXPECT_EQ(sim::dataOf(frames[t.probes + 1], 1), 8);
    for (int a = 0; a < 114; ++a) {
        const sim::Frame& f = frames[t.probes + 2 + a];
        ASSERT_EQ(sim::commandOf(f), 0x0E);
        EXPECT_EQ(sim::dataOf(f, 0) * 256 + sim::dataOf(f, 1), 64 + 8 * a);
        EXPECT_EQ(sim::dataOf(f, 2), 8);
    }
    EXPECT_EQ(sim::commandOf(frames[t.probes + 116]), 0x39);
    EXPECT_EQ(Count(frames, 0xB1), 2);
    EXPECT_EQ(sim::commandOf(frames.back()), 0x0E); // the name of the working program, second half

    // Identity and names.
    const sim::Identity id = station(t.slot).with([](sim::Processor& p) { return p.identity; });
    EXPECT_EQ(devlink::FwVersion[t.slot], QString("%1.%2").arg(id.fwMajor).arg(id.fwMinor));
    EXPECT_EQ(devlink::DspVersion[t.slot], QString("%1.%2.%3").arg(id.dsp[0]).arg(id.dsp[1]).arg(id.dsp[2]));
    EXPECT_EQ(devlink::DevMAC[t.slot], "02.56.4D.00.00.01");
    EXPECT_EQ(devlink::DevUID[t.slot], "564D52001337202612140001");
    EXPECT_EQ(DeviceTable[t.slot].Name, "Main hall       ");
    EXPECT_EQ(panel.nickNames, QStringList{"Main hall       "});
    const model::DevRecord& rec = DevRec[t.slot];
    EXPECT_EQ(rec.ProgName[1], "Speech          ");
    EXPECT_EQ(rec.ProgName[0], " Program Empty  ");
    EXPECT_EQ(rec.ProgName[2], " Program Empty  ");
    EXPECT_EQ(rec.ProgName[3], " Program Empty  ");
    EXPECT_EQ(rec.ExtraName[2], "Night           ");
    EXPECT_EQ(rec.ExtraName[0], " Program Empty  ");
    EXPECT_EQ(rec.SlotStored[1], 85);
    EXPECT_EQ(rec.SlotStored[2], 84);
    EXPECT_EQ(rec.CurProgName,
              QString::fromLatin1(reinterpret_cast<const char*>(DevMem[t.slot].Mem.data()) + 432, 16));
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(rec.SwitchMask[k], k + 1);
    EXPECT_EQ(rec.SwitchLink, 1);
    EXPECT_EQ(rec.ProgramNo, 4);
    EXPECT_EQ(rec.LockFP, 1);
    EXPECT_EQ(devlink::PresetNo[t.slot], 4);
    EXPECT_EQ(DevMem[t.slot].SysMem[18], 4);

    // The panel: steps within the maximum, the online display.
    EXPECT_EQ(panel.starts, 1);
    EXPECT_EQ(panel.steps, 1 + t.probes + 116 + 27 + 2);
    EXPECT_EQ(panel.states, std::vector<bool>{true});
    EXPECT_EQ(panel.captions, QStringList{t.caption});
    EXPECT_GE(panel.hides, 1);
    EXPECT_EQ(pauses->pauses(), std::vector<int>{50});
}

INSTANTIATE_TEST_SUITE_P(Links, ConnectOverEachLink,
                         testing::Values(Transport{"Tcp", {}, 1, 1, " IP:127.0.0.3 - Online"},
                                         Transport{"Usb", {0}, 0, 1, " USB - Velmora  - Online"},
                                         Transport{"Rs485", {3, 17, 64}, 2, 1, " RS485 - ID:64 - Online"}),
                         [](const testing::TestParamInfo<Transport>& info) { return info.param.name; });

TEST_F(ConnectTest, EachProcessorOfAnRs485BusFillsItsOwnSlot)
{
    startSerial({3, 17, 64});
    for (int k = 0; k < 3; ++k)
        station(k).with([&](sim::Processor& p) { FillProgram(p, 40 * k + 1); });
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        devlink::ConnectDevice(k);
        EXPECT_EQ(DeviceTable[k].State, 1);
        EXPECT_EQ(model::DevId[k], std::vector<int>({3, 17, 64})[k]);
        EXPECT_EQ(ProgramOf(k), station(k).workingProgram());
    }
}

TEST_F(ConnectTest, AConnectedSlotIsOnlyDisplayed)
{
    startTcp(1);
    devlink::ConnectDevice(0);
    ASSERT_EQ(DeviceTable[0].State, 1);
    const std::vector<sim::Frame> frames = connect(0);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(panel.starts, 0);
    EXPECT_EQ(panel.captions, QStringList{" IP:127.0.0.2 - Online"});
}

TEST_F(ConnectTest, ProgramInUseFollowsEnabledExternalInputs)
{
    struct Case {
        uint8_t mask, mode, inputs, extra;
        int16_t presetNo;
    };
    // Stored program number 3 throughout.
    const Case cases[] = {
        {0, 0, 1, 2, 3},                     // no external input enabled
        {0, 1, 0, 2, 3},    {5, 0, 0, 2, 3}, // active high, nothing active
        {5, 0, 1, 2, 8},                     // active high, an input active: extra program 2
        {5, 0, 4, 0, 6},    {5, 0, 1, 4, 3}, // no such extra program
        {5, 1, 0x0F, 2, 3},                  // active low, nothing active
        {5, 1, 0xFF, 2, 3}, {5, 1, 0x0E, 2, 8}, {5, 1, 0x00, 3, 9}, {5, 1, 0x0E, 200, 3},
    };
    startTcp(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.mask) << " " << int(c.mode) << " " << int(c.inputs) << " " << int(c.extra));
        station(0).with([&](sim::Processor& p) {
            p.at(sim::addr::ProgramNo) = 3;
            p.at(sim::addr::ExtSignalMask) = c.mask;
            p.at(sim::addr::ExtMode) = c.mode;
            p.runState.externalInputs = c.inputs;
            p.runState.extraProgram = c.extra;
        });
        DeviceTable[0].State = 0;
        devlink::ConnectDevice(0);
        ASSERT_EQ(DeviceTable[0].State, 1);
        EXPECT_EQ(devlink::PresetNo[0], c.presetNo);
        EXPECT_EQ(DevRec[0].ExtProgram, c.extra);
    }
}

// The slot as it stood before a connect that fails.
struct Before {
    model::DevImage image;
    model::DevRecord record;
    QString name;
};

Before MarkSlot(int slot)
{
    DevMem[slot].Mem.fill(0xC3);
    DevMem[slot].SysMem.fill(0x3C);
    DevRec[slot].ProgName.fill("earlier");
    DevRec[slot].SwitchMask.fill(9);
    DeviceTable[slot].Name = "earlier name";
    devlink::FwVersion[slot] = "earlier";
    devlink::DevMAC[slot] = "earlier";
    devlink::DevUID[slot] = "earlier";
    devlink::PresetNo[slot] = 2;
    return {DevMem[slot], DevRec[slot], DeviceTable[slot].Name};
}

void ExpectUnchanged(int slot, const Before& before)
{
    EXPECT_TRUE(DevMem[slot] == before.image);
    EXPECT_TRUE(DevRec[slot] == before.record);
    EXPECT_EQ(DeviceTable[slot].Name, before.name);
    EXPECT_EQ(devlink::FwVersion[slot], "earlier");
    EXPECT_EQ(devlink::DevMAC[slot], "earlier");
    EXPECT_EQ(devlink::DevUID[slot], "earlier");
    EXPECT_EQ(devlink::PresetNo[slot], 2);
    EXPECT_EQ(DeviceTable[slot].State, 0);
    EXPECT_TRUE(model::NotFound[slot]);
}

TEST_F(ConnectTest, ATcpFailureAnywhereLeavesTheSlotAsItWasAndReportsOnce)
{
    startTcp(1);
    // Frames counted from 1: the probe, a name read, the first, 60th and last
    // program reads, the identify, the network read, a slot name, the last frame
    // (the name of the working program).
    for (unsigned n : {1u, 2u, 4u, 63u, 117u, 118u, 128u, 140u, 150u}) {
        SCOPED_TRACE(n);
        station(0).with([](sim::Processor& p) {
            p.storeProgram(0, "Zero");
            p.storeProgram(6, "Six");
        });
        const Before before = MarkSlot(0);
        station(0).clearFaults();
        const unsigned framesBefore = station(0).framesReceived();
        station(0).addFault(*sim::FaultRule::parse("drop@" + std::to_string(framesBefore + n)));
        panel = RecordingPanel();
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
        DeviceTable[0].State = 0;
        model::NotFound[0] = false;
        connect(0);

        ExpectUnchanged(0, before);
        EXPECT_EQ(station(0).framesReceived() - framesBefore, n); // nothing sent after the failure
        EXPECT_EQ(messages->messages().size(), 1u);
        EXPECT_LE(panel.states.size(), 1u);
        if (n > 1) { // a failed probe ends before the display, as a failed link open does
            EXPECT_EQ(panel.states, std::vector<bool>{false});
        }
        messages.reset(); // the old recorder lets go of the seam before the new one takes it
        messages = std::make_unique<testing_support::MessageRecorder>();
    }
}

TEST_F(ConnectTest, ASerialFailureLeavesTheSlotAsItWasWithoutAMessage)
{
    startSerial({5});
    // Both probes, and the identify (a 3 s wait) after the program reads.
    for (unsigned silentFrom : {1u, 118u}) {
        SCOPED_TRACE(silentFrom);
        const Before before = MarkSlot(0);
        station(0).clearFaults();
        station(0).addFault(
            *sim::FaultRule::parse("silent@" + std::to_string(station(0).framesReceived() + silentFrom)));
        panel = RecordingPanel();
        DeviceTable[0].State = 0;
        connect(0);
        ExpectUnchanged(0, before);
    }
    EXPECT_EQ(model::DevId[0], 5);
}

TEST_F(ConnectTest, AProbeMissedOnceIsForgivenOnSerial)
{
    startSerial({0});
    station(0).addFault(*sim::FaultRule::parse("drop@1")); // on a serial link: that frame unanswered
    const std::vector<sim::Frame> frames = connect(0);
    EXPECT_EQ(DeviceTable[0].State, 1);
    EXPECT_EQ(Count(frames, 0x00), 2);
    EXPECT_EQ(panel.steps, 1 + 2 + 116 + 27);
}

TEST_F(ConnectTest, AnUnmappedPortFailsWithoutTouchingTheSlot)
{
    model::CurConnType = model::ConnUsb;
    model::InitCfg.ComPort = 9;
    devlink::AddDeviceRecord(0);
    devlink::SetConnectView(0, &panel);
    devlink::ConnectDevice(0);
    EXPECT_TRUE(model::NotFound[0]);
    EXPECT_EQ(DeviceTable[0].State, 0);
    EXPECT_FALSE(devlink::PortOpen);
    EXPECT_TRUE(panel.states.empty());
    EXPECT_EQ(panel.hides, 1);
    devlink::SetConnectView(0, nullptr);
}

TEST_F(ConnectTest, ReadAllFromDeviceAloneTakesItsValuesOverOnlyWhenEveryFrameSucceeded)
{
    startTcp(1);
    station(0).with([](sim::Processor& p) {
        p.setNickName("Lobby");
        p.storeProgram(5, "Five");
    });
    ASSERT_TRUE(devlink::OpenDeviceLink(0));
    const unsigned opened = station(0).framesReceived();

    // A failure at the network read: nick name, MAC and unique id were read
    // before it, and are not taken over either.
    const Before before = MarkSlot(0);
    station(0).addFault(*sim::FaultRule::parse("drop@" + std::to_string(opened + 11)));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected");
    devlink::ReadAllFromDevice(0);
    EXPECT_TRUE(model::CommFail);
    EXPECT_EQ(station(0).framesReceived() - opened, 11u);
    DeviceTable[0].State = 0;
    model::NotFound[0] = true;
    ExpectUnchanged(0, before);

    station(0).clearFaults();
    ASSERT_TRUE(devlink::OpenDeviceLink(0));
    devlink::SetConnectView(0, &panel);
    log(0).clear();
    devlink::ReadAllFromDevice(0);
    devlink::SetConnectView(0, nullptr);
    EXPECT_FALSE(model::CommFail);
    EXPECT_EQ(log(0).size(), 29u + 2);
    EXPECT_EQ(panel.steps, 27 + 1);
    EXPECT_EQ(DeviceTable[0].Name, "Lobby           ");
    EXPECT_EQ(DevRec[0].ProgName[5], "Five            ");
    EXPECT_EQ(devlink::DevMAC[0], "02.56.4D.00.00.01");
    EXPECT_TRUE(DevMem[0].Mem == before.image.Mem); // the working program is not read here
}
