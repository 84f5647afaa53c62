// A simulated processor on a loopback address, connected as a TCP/IP device
// in one slot, for the device dialogs' tests.
#pragma once

#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/Connect.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <functional>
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
    // Starts a processor at `address`, lets `prepare` set it up and connects
    // it in `slot` the way Connect All does, with the whole connect-time read.
    void connectProcessor(int slot, const std::string& address,
                          const std::function<void(sim::Processor&)>& prepare = {})
    {
        server = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), address, 0);
        if (prepare)
            server->station().with([&](sim::Processor& p) {
                prepare(p);
                return 0;
            });
        comm::CommSettings().tcpPort = server->port();
        model::CurConnType = model::ConnTcp;
        model::DeviceEntry& entry = model::DeviceTable[slot];
        entry.Used = true;
        entry.ConnType = model::ConnTcp;
        entry.IPText = QString::fromStdString(address);
        entry.IP = sim::loopbackOctets(address);
        model::DevId[slot] = slot; // a TCP/IP slot is addressed by its number
        devlink::ConnectDevice(slot);
        ASSERT_EQ(entry.State, 1);
        framesAtConnect = server->log().size();
        pausesAtConnect = pauses->pauses().size();
    }

    // Pauses taken since the connect.
    std::vector<int> pausesSinceConnect() const
    {
        const std::vector<int>& all = pauses->pauses();
        return {all.begin() + static_cast<std::ptrdiff_t>(pausesAtConnect), all.end()};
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
    std::size_t pausesAtConnect = 0;
};

} // namespace testing_support
