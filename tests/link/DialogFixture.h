// A simulated processor on a loopback address, connected as a TCP/IP device
// in one slot, for the device dialogs' tests.
#pragma once

#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/ModRxTx.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The processor closes the connection instead of answering its n-th frame.
inline sim::FaultRule DropAt(unsigned n)
{
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::Drop;
    rule.fromFrame = n;
    return rule;
}

class DialogFixture : public SystemFixture {
protected:
    // Starts a processor at `address` and connects it in `slot`.
    void connectProcessor(int slot, const std::string& address)
    {
        server = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), address, 0);
        comm::CommSettings().tcpPort = server->port();
        model::CurConnType = model::ConnTcp;
        model::DeviceEntry& entry = model::DeviceTable[slot];
        entry.Used = true;
        entry.ConnType = model::ConnTcp;
        entry.IPText = QString::fromStdString(address);
        entry.IP = sim::loopbackOctets(address);
        model::DevId[slot] = slot;
        ASSERT_EQ(devlink::TcpLink().TcpInit(65, 13, 320), 0);
        ASSERT_EQ(devlink::TcpLink().TcpConnect(slot, entry.IPText, 1001, 1000), 0);
        entry.State = 1;
        model::CommEnabled = true;
        framesAtConnect = server->log().size();
    }

    // Frames the processor received since the connect.
    std::vector<sim::Frame> framesSinceConnect() const
    {
        const std::vector<sim::Frame> all = server->log().received();
        return {all.begin() + static_cast<std::ptrdiff_t>(framesAtConnect), all.end()};
    }

    sim::Station& station() { return server->station(); }

    std::unique_ptr<sim::TcpServer> server;
    std::size_t framesAtConnect = 0;
};

} // namespace testing_support
