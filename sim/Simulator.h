// The processors that one velmora-sim run (or a test) starts from Options:
// TCP listeners or one pseudo-terminal, sharing one frame log.
#pragma once

#include "Options.h"
#include "PtyBus.h"
#include "TcpServer.h"

#include <memory>
#include <vector>

namespace sim {

class Simulator {
public:
    // Starts everything at once; throws on an address or path it cannot use.
    explicit Simulator(const Options& options);

    std::vector<std::unique_ptr<TcpServer>>& tcp() { return tcp_; }
    PtyBus* pty() { return pty_.get(); }
    FrameLog& log() { return *log_; }

private:
    std::shared_ptr<Station> makeStation(const Options& o, Identity identity, std::size_t index) const;

    std::shared_ptr<FrameLog> log_;
    std::vector<std::unique_ptr<TcpServer>> tcp_;
    std::unique_ptr<PtyBus> pty_;
};

} // namespace sim
