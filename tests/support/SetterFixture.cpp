// The connected processor of the setter tests.
#include "SetterFixture.h"

#include "comm/Settings.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "model/DefaultProgram.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"

#include <algorithm>

namespace testing_support {

// Runs the base SetUp first so that dataDir() exists. It then points model::AppDir at that folder
// and makes its "ports" subfolder, where the serial links' pseudo-terminal is placed as COM3.
void SetterFixture::SetUp()
{
    SystemFixture::SetUp();
    model::AppDir = dataDir();
    QDir(dataDir()).mkpath("ports");
}

void SetterFixture::connect(Link which, uint8_t rs485Id)
{
    // The link is kept so that failFrame() knows which kind of fault to add and which message to
    // announce.
    link = which;
    if (which == Link::Tcp) {
        tcp = std::move(sim::startTcpProcessors(1, 2).front());
        // Before connecting, the comm layer is aimed at the simulated server's port and the
        // current address is set to 127.0.0.2.
        comm::CommSettings().tcpPort = tcp->port();
        model::CurConnType = model::ConnTcp;
        model::CurIP = {127, 0, 0, 2};
    } else {
        // Both serial links use the pseudo-terminal at ports/COM3 of the data folder, so ComPort
        // is 3 for either of them.
        const std::string path = dataPath("ports/COM3").toStdString();
        if (which == Link::Usb) {
            bus = sim::PtyBus::usb(std::make_shared<sim::Station>(), path);
            model::CurConnType = model::ConnUsb;
        } else {
            // The bus holds one station with the given id, and CurRS485ID must match that id for
            // slot 0 to reach it.
            bus = sim::PtyBus::rs485({rs485Id}, path);
            model::CurConnType = model::ConnRs485;
            model::CurRS485ID = rs485Id;
        }
        model::InitCfg.ComPort = 3;
    }
    // Slot 0 needs a record before it can be connected; State 1 is asserted afterwards. The
    // connect's own frames are then cleared so that a test's first takeFrames() returns only its
    // own frames.
    devlink::AddDeviceRecord(0);
    devlink::ConnectDevice(0);
    ASSERT_EQ(model::DeviceTable[0].State, 1);
    takeFrames();
}

std::vector<std::string> SetterFixture::takeFrames()
{
    // Reads the bus log when a serial bus was started, otherwise the TCP server's log. The log is
    // cleared after reading, so each call returns only the frames received since the last call.
    sim::FrameLog& log = bus ? bus->log() : tcp->log();
    std::vector<std::string> texts;
    for (const sim::Frame& f : log.received())
        texts.push_back(sim::hexText(f));
    log.clear();
    return texts;
}

void SetterFixture::expectProcessorHoldsImage(const std::vector<int>& failedBytes,
                                              const model::DevImage& before)
{
    // Compares the processor's working program with slot 0's Mem byte by byte. Any index listed in
    // failedBytes must instead still equal before.Mem; with failedBytes {5, 6}, Mem[5] and Mem[6]
    // are checked against before.
    const auto program = station().workingProgram();
    const auto& mem = model::DevMem[0].Mem;
    for (int i = 0; i < static_cast<int>(program.size()); ++i) {
        if (std::find(failedBytes.begin(), failedBytes.end(), i) != failedBytes.end())
            EXPECT_EQ(int(mem[i]), int(before.Mem[i])) << "Mem(" << i << ") of the failed frame";
        else
            EXPECT_EQ(int(program[i]), int(mem[i])) << "Mem(" << i << ")";
    }
}

void SetterFixture::failFrame(unsigned n)
{
    // The fault names an absolute frame number counted from the frames received so far: with 10
    // frames received, failFrame(1) puts 11 in the rule.
    const unsigned at = station().framesReceived() + n;
    if (link == Link::Tcp) {
        station().addFault(*sim::FaultRule::parse("drop@" + std::to_string(at)));
        // On TCP the dropped connection raises a disconnection message, so it is announced to the
        // recorder. A silent serial fault raises nothing to announce.
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    } else {
        station().addFault(*sim::FaultRule::parse("silent@" + std::to_string(at)));
    }
}

void ImageFixture::SetUp()
{
    SystemFixture::SetUp();
    // Fills the first ProgramSize bytes of the image with the default program.
    std::copy_n(model::DefaultProgram.begin(), model::DevImage::ProgramSize, image.Mem.begin());
}

std::string LinkName(Link link)
{
    return link == Link::Tcp ? "Tcp" : link == Link::Usb ? "Usb" : "Rs485";
}

std::string FrameText(uint8_t address, const devlink::Request& request)
{
    // Builds the 13-byte frame: F0 46, then the address and the command, then the request data
    // from byte 4, with 0xF7 closing it at byte 12.
    sim::Frame f{0xF0, 0x46, address, request.Cmd};
    std::copy(request.Data.begin(), request.Data.end(), f.begin() + 4);
    f[12] = 0xF7;
    return sim::hexText(f);
}

} // namespace testing_support
