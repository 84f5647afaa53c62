// Starting the processors of a command line.
#include "Simulator.h"

namespace sim {

Simulator::Simulator(const Options& o)
    : log_(o.logPath.empty() ? std::make_shared<FrameLog>() : std::make_shared<FrameLog>(o.logPath))
{
    for (const auto& [address, port] : o.tcp) {
        Identity id;
        id.ip = loopbackOctets(address);
        tcp_.push_back(std::make_unique<TcpServer>(makeStation(o, id), address, port, log_));
    }
    if (o.pty.empty())
        return;
    std::vector<BusMember> members;
    if (o.ids.empty())
        members.push_back({0, makeStation(o, Identity{})});
    for (const auto id : o.ids) {
        Identity identity;
        identity.rs485Id = id;
        members.push_back({id, makeStation(o, identity)});
    }
    pty_ = std::make_unique<PtyBus>(std::move(members), o.pty, o.pace, log_);
}

std::shared_ptr<Station> Simulator::makeStation(const Options& o, Identity identity) const
{
    Processor p(identity);
    if (o.nick)
        p.setNickName(*o.nick);
    for (const auto& [slot, name] : o.stored)
        p.storeProgram(slot, name);
    auto station = std::make_shared<Station>(std::move(p));
    for (const auto& rule : o.faults)
        station->addFault(rule);
    return station;
}

} // namespace sim
