// The processors that one velmora-sim run (or a test) starts from Options:
// TCP listeners or one pseudo-terminal, sharing one frame log, each processor
// with the memory file it is kept in, if any.
#pragma once

#include "Options.h"
#include "PtyBus.h"
#include "TcpServer.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

class Simulator {
public:
    // Starts everything at once; throws on an address, path or memory file it
    // cannot use. A processor whose memory file exists starts with that memory;
    // one whose file is missing starts from the options, and the file is
    // written at once.
    explicit Simulator(const Options& options);

    std::vector<std::unique_ptr<TcpServer>>& tcp() { return tcp_; }
    PtyBus* pty() { return pty_.get(); }
    FrameLog& log() { return *log_; }

    // Writes each memory file whose processor's memory changed since it was
    // last written. Returns one message per file that could not be written
    // (it is tried again at the next call).
    std::vector<std::string> saveMemories();
    // Stops answering frames, so that a last saveMemories() keeps everything.
    void stop();

private:
    struct KeptMemory {
        std::string path;
        std::shared_ptr<Station> station;
        Memory saved;
    };

    std::shared_ptr<Station> makeStation(const Options& o, Identity identity, std::size_t index);
    std::string processorList(const Options& o) const;

    std::shared_ptr<FrameLog> log_;
    std::vector<KeptMemory> kept_;
    std::vector<std::unique_ptr<TcpServer>> tcp_;
    std::unique_ptr<PtyBus> pty_;
};

} // namespace sim
