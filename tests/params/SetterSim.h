// Helpers of the setter-core tests: the 13 bytes a request becomes on the
// wire, an image holding the factory program, and a fixture with one
// connected TCP/IP processor of the simulator behind a slot.
#pragma once

#include "PtyBus.h"
#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/CommandData.h"
#include "model/DefaultProgram.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace setter_test {

// "F0 46 00 03 ..." for a request to frame address `address`.
inline std::string WireText(const devlink::Request& request, uint8_t address = 0)
{
    return sim::hexText(sim::makeFrame(address, request.Cmd, request.Data));
}

inline model::DevImage FactoryImage()
{
    model::DevImage image;
    std::copy(model::DefaultProgram.begin(), model::DefaultProgram.end(), image.Mem.begin());
    return image;
}

// Slot `Slot` connected over loopback TCP to a simulated processor in its
// factory state; the slot's image holds the factory program too.
class SetterSimTest : public testing_support::SystemFixture {
protected:
    static constexpr int Slot = 3;

    void SetUp() override
    {
        SystemFixture::SetUp();
        tcp = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.5.3", 0);
        comm::CommSettings().tcpPort = tcp->port();
        model::CurConnType = model::ConnTcp;
        auto& entry = model::DeviceTable[Slot];
        entry.IPText = "127.0.5.3";
        entry.ConnType = model::ConnTcp;
        entry.Used = true;
        entry.State = 1;
        model::DevId[Slot] = Slot;
        model::CommEnabled = true;
        ASSERT_EQ(devlink::TcpLink().TcpConnect(Slot, "127.0.5.3", 1001, 200), 0);
        model::DevMem[Slot] = FactoryImage();
    }

    // Moves the slot to a USB link: a simulated processor behind COM3, which
    // the data folder's ports/ maps to a pseudo-terminal.
    void useUsb()
    {
        tcp.reset();
        QDir(dataDir()).mkpath("ports");
        usb = sim::PtyBus::usb(std::make_shared<sim::Station>(), dataPath("ports/COM3").toStdString());
        model::InitCfg.ComPort = 3;
        model::CurConnType = model::ConnUsb;
        model::DeviceTable[Slot].ConnType = model::ConnUsb;
        model::DevId[Slot] = 0;
    }

    void TearDown() override
    {
        tcp.reset();
        usb.reset();
        SystemFixture::TearDown();
    }

    // The frames the processor received, as wire texts.
    std::vector<std::string> received() const
    {
        std::vector<std::string> texts;
        for (const auto& f : log().received())
            texts.push_back(sim::hexText(f));
        return texts;
    }

    // The processor's working program equals the slot's image.
    void expectMemoryEqualsImage() const
    {
        const auto program = station().workingProgram();
        const auto& mem = model::DevMem[Slot].Mem;
        for (int i = 0; i < sim::addr::ProgramSize; ++i)
            ASSERT_EQ(program[static_cast<size_t>(i)], mem[static_cast<size_t>(i)]) << "Mem(" << i << ")";
    }

    // The processor hangs up instead of answering its n-th frame (it still
    // acts on it); the frame sender reports the failure.
    void failAt(unsigned n)
    {
        sim::FaultRule rule;
        rule.kind = sim::FaultKind::Drop;
        rule.fromFrame = n;
        station().addFault(rule);
        if (tcp) // a serial failure says nothing until an editor window has been opened
            messages->expect("Device @ IP:127.0.5.3 will be disconnected", "Communication problem");
    }

    sim::Station& station() const { return tcp ? tcp->station() : usb->station(); }
    sim::FrameLog& log() const { return tcp ? tcp->log() : usb->log(); }

    std::unique_ptr<sim::TcpServer> tcp;
    std::unique_ptr<sim::PtyBus> usb;
};

} // namespace setter_test
