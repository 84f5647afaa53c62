// The velmora-sim command line, parsed into the simulators to start.
#pragma once

#include "Faults.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct Options {
    std::vector<std::pair<std::string, std::uint16_t>> tcp; // loopback address, port
    std::string pty;                                        // link path
    std::vector<std::uint8_t> ids;                          // RS-485 IDs; none: one USB processor
    std::vector<std::pair<int, std::string>> stored;        // program slot 0..9 and its name
    std::vector<std::string> nicks;                         // one for all, or one each
    std::string projectFolder;                              // write start.ini there
    std::string logPath;
    std::vector<std::string> memoryFiles; // one per processor, or none
    bool pace = false;
    std::vector<FaultRule> faults;

    // The processors in the order of --tcp, or of --id on a bus (one USB processor without).
    std::size_t processorCount() const;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good
    bool help = false;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
extern const char* const UsageText;

} // namespace sim
