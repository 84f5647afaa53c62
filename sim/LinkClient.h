// A minimal blocking client of the simulator, for tests and benchmarks: one
// TCP connection or one serial line, send a frame, collect the reply bytes
// that arrive within a timeout. Not the editor's communication layer.
#pragma once

#include "Frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class LinkClient {
public:
    // Throws std::runtime_error when the connection or the line cannot be opened.
    static LinkClient tcp(const std::string& address, std::uint16_t port);
    static LinkClient serial(const std::string& path);

    LinkClient(LinkClient&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LinkClient& operator=(LinkClient&&) = delete;
    ~LinkClient();

    bool send(const Frame& frame);
    bool sendBytes(const std::vector<std::uint8_t>& bytes);
    // Up to `count` bytes, waiting at most timeoutMs for them all.
    std::vector<std::uint8_t> receive(std::size_t count, int timeoutMs);
    // Sends and waits for a whole 13-byte reply; nothing on a timeout.
    std::optional<Frame> exchange(const Frame& frame, int timeoutMs = 1000);
    // True when the peer closed the connection within timeoutMs.
    bool closedByPeer(int timeoutMs);

private:
    explicit LinkClient(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace sim
