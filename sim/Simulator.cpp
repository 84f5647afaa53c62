// Starting the processors of a command line.
#include "Simulator.h"

#include "ProjectWriter.h"

namespace sim {

Simulator::Simulator(const Options& o)
    : log_(o.logPath.empty() ? std::make_shared<FrameLog>() : std::make_shared<FrameLog>(o.logPath))
{
    for (const auto& [address, port] : o.tcp) {
        Identity id;
        id.ip = loopbackOctets(address);
        tcp_.push_back(std::make_unique<TcpServer>(makeStation(o, id, tcp_.size()), address, port, log_));
    }
    if (!o.projectFolder.empty()) {
        std::vector<TcpServer*> servers;
        for (auto& s : tcp_)
            servers.push_back(s.get());
        writeProject(o.projectFolder, servers);
    }
    if (o.pty.empty())
        return;
    std::vector<BusMember> members;
    if (o.ids.empty())
        members.push_back({0, makeStation(o, Identity{}, 0)});
    for (const auto id : o.ids) {
        Identity identity;
        identity.rs485Id = id;
        members.push_back({id, makeStation(o, identity, members.size())});
    }
    pty_ = std::make_unique<PtyBus>(std::move(members), o.pty, o.pace, log_);
}

std::shared_ptr<Station> Simulator::makeStation(const Options& o, Identity identity, std::size_t index) const
{
    Processor p(identity);
    if (o.nicks.size() == 1)
        p.setNickName(o.nicks.front());
    else if (index < o.nicks.size())
        p.setNickName(o.nicks[index]);
    for (const auto& [slot, name] : o.stored)
        p.storeProgram(slot, name);
    auto station = std::make_shared<Station>(std::move(p));
    for (const auto& rule : o.faults)
        station->addFault(rule);
    return station;
}

} // namespace sim
