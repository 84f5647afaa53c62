// Starting the processors of a command line, and keeping their memory files.
#include "Simulator.h"

#include "MemoryFile.h"
#include "ProjectWriter.h"

namespace sim {

// Every TCP processor is built first, so the project written below lists only them. Each one's
// index into the memory file and nick name lists is its place in tcp_ at the time it is built: 0,
// 1, 2, and so on.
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
        // The servers are already bound here, so one asked for port 0 already holds the ephemeral
        // port the kernel gave it.
        writeProject(o.projectFolder, servers);
    }
    if (!o.pty.empty()) {
        std::vector<BusMember> members;
        // Without IDs there is one USB processor at address 0. With IDs, each ID becomes a bus
        // member whose address is that ID and whose index is its place in the list.
        if (o.ids.empty())
            members.push_back({0, makeStation(o, Identity{}, 0)});
        for (const auto id : o.ids) {
            Identity identity;
            identity.rs485Id = id;
            members.push_back({id, makeStation(o, identity, members.size())});
        }
        pty_ = std::make_unique<PtyBus>(std::move(members), o.pty, o.pace, log_);
    }
    log_->markStart(processorList(o));
}

std::shared_ptr<Station> Simulator::makeStation(const Options& o, Identity identity, std::size_t index)
{
    // A processor past the end of the memory file list is kept in no file, and nothing is read or
    // written for it.
    const std::string memoryPath = index < o.memoryFiles.size() ? o.memoryFiles[index] : std::string();
    const auto kept = memoryPath.empty() ? std::nullopt : readMemoryFile(memoryPath);
    Processor p(identity);
    if (kept) {
        // The processor as it was left: its stored programs and nick name
        // are its own, not the options'.
        p.setMemory(*kept);
    } else {
        // One nick name alone goes to every processor. Otherwise each processor takes the nick at
        // its index, and those past the list get none: with two nicks, index 2 gets none.
        if (o.nicks.size() == 1)
            p.setNickName(o.nicks.front());
        else if (index < o.nicks.size())
            p.setNickName(o.nicks[index]);
        for (const auto& [slot, name] : o.stored)
            p.storeProgram(slot, name);
        // The file is written at once, so a run that ends before any store still leaves it holding
        // the starting memory.
        if (!memoryPath.empty())
            writeMemoryFile(memoryPath, p.memory());
    }
    auto station = std::make_shared<Station>(std::move(p));
    for (const auto& rule : o.faults)
        station->addFault(rule);
    // The memory read back under the station's lock becomes the saved baseline. saveMemories
    // writes nothing until the processor's memory differs from it.
    if (!memoryPath.empty())
        kept_.push_back({memoryPath, station, station->with([](Processor& q) { return q.memory(); })});
    return station;
}

std::string Simulator::processorList(const Options& o) const
{
    std::string list;
    // Appended piece by piece: "text" + std::string draws a false -Wrestrict
    // warning from GCC 12 in optimised builds.
    for (const auto& server : tcp_) {
        if (!list.empty())
            list += ' ';
        list += server->endpoint();
    }
    if (pty_) {
        // With IDs 3 and 7 this reads "<link path> IDs 3,7".
        list = pty_->linkPath();
        for (std::size_t k = 0; k < o.ids.size(); ++k) {
            list += k == 0 ? " IDs " : ",";
            list += std::to_string(o.ids[k]);
        }
    }
    return list;
}

std::vector<std::string> Simulator::saveMemories()
{
    std::vector<std::string> failures;
    for (auto& kept : kept_) {
        const Memory now = kept.station->with([](Processor& p) { return p.memory(); });
        // A memory equal to the one last written is skipped, so an idle processor costs no file
        // write.
        if (now == kept.saved)
            continue;
        try {
            writeMemoryFile(kept.path, now);
            // The baseline moves only after a successful write, so a file that failed stays
            // different and is tried again at the next call.
            kept.saved = now;
        } catch (const std::runtime_error& e) {
            failures.push_back(e.what());
        }
    }
    return failures;
}

void Simulator::stop()
{
    for (auto& server : tcp_)
        server->stop();
    if (pty_)
        pty_->stop();
}

} // namespace sim
