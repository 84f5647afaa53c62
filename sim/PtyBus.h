// Simulated processors on a serial link: a pseudo-terminal in raw mode with a
// symbolic link at a path the caller names (for example ports/COM3 of a data
// folder). One USB processor answers address 0; an RS-485 bus holds several
// processors behind one port, each answering only frames with its ID.
// Release frames (0x8F, 0x80) are never answered on a serial link.
#pragma once

#include "FrameLog.h"
#include "IoThread.h"
#include "Station.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

struct BusMember {
    // 0 for USB; on a bus the RS-485 ID, which the processor takes as its own
    // and which follows it when the processor is given a new ID.
    std::uint8_t address;
    std::shared_ptr<Station> station;
};

class PtyBus {
public:
    // Opens the pseudo-terminal, links `linkPath` to it (replacing an old
    // link there, never a regular file) and starts answering. With `pace`,
    // the line runs at the wire speed of 57600 baud (10 bits a byte) both
    // ways: a request is taken up once its 13 bytes would have crossed the
    // wire, and the reply goes out byte by byte at that speed.
    // Throws std::runtime_error on failure.
    PtyBus(std::vector<BusMember> members, const std::string& linkPath, bool pace = false,
           std::shared_ptr<FrameLog> log = nullptr);
    ~PtyBus();
    PtyBus(const PtyBus&) = delete;
    PtyBus& operator=(const PtyBus&) = delete;

    // One USB processor (address 0).
    static std::unique_ptr<PtyBus> usb(std::shared_ptr<Station> station, const std::string& linkPath,
                                       bool pace = false);
    // Factory-fresh processors with the given RS-485 IDs on one port.
    static std::unique_ptr<PtyBus> rs485(const std::vector<std::uint8_t>& ids, const std::string& linkPath,
                                         bool pace = false);

    const std::string& linkPath() const { return linkPath_; }
    const std::string& devicePath() const { return devicePath_; }
    Station& station(std::size_t k = 0) { return *members_.at(k).station; }
    Station* stationAt(std::uint8_t address);
    FrameLog& log() { return *log_; }
    void setPacing(bool pace) { pace_ = pace; }

    void stop();

private:
    void loop();
    void answer(const Frame& frame);
    void send(const std::vector<std::uint8_t>& bytes);
    void write(const std::uint8_t* bytes, std::size_t count);

    std::vector<BusMember> members_;
    std::shared_ptr<FrameLog> log_;
    std::string linkPath_;
    std::string devicePath_;
    std::atomic<bool> pace_;
    int master_ = -1;
    int keeper_ = -1; // our own open end of the terminal, so it survives the editor's close
    FrameAssembler assembler_;
    IoThread thread_;
};

// Wire time of n bytes at 57600 baud with 10 bits a byte.
std::chrono::microseconds wireTime(std::size_t bytes);

} // namespace sim
