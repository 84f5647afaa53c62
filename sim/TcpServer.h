// A simulated processor on TCP: a listener on one loopback address and port
// that answers every frame on every connection accepted there, in its own
// thread. Several processors share one port number on 127.0.0.2, .3, ...,
// as the editor reaches every processor of a project on one port.
#pragma once

#include "FrameLog.h"
#include "IoThread.h"
#include "Station.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// Throws std::invalid_argument unless `address` is a dotted IPv4 address in
// 127.0.0.0/8; returns its four octets.
std::array<std::uint8_t, 4> loopbackOctets(const std::string& address);

class TcpServer {
public:
    // Binds at once (port 0: an ephemeral port) and starts answering; throws
    // std::invalid_argument for an address outside 127.0.0.0/8 and
    // std::runtime_error when the address cannot be bound. Without a log of
    // its own the server keeps one.
    TcpServer(std::shared_ptr<Station> station, const std::string& address, std::uint16_t port,
              std::shared_ptr<FrameLog> log = nullptr);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    std::uint16_t port() const { return port_; }
    const std::string& address() const { return address_; }
    std::string endpoint() const { return address_ + ":" + std::to_string(port_); }
    Station& station() { return *station_; }
    FrameLog& log() { return *log_; }
    std::size_t connections() const { return openConnections_; }

    void stop();

private:
    void loop();
    void serve(int fd);

    std::shared_ptr<Station> station_;
    std::shared_ptr<FrameLog> log_;
    std::string address_;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    std::map<int, FrameAssembler> clients_;
    std::atomic<std::size_t> openConnections_{0};
    IoThread thread_;
};

// Processors on 127.0.0.<firstHost>, <firstHost + 1>, ... that all listen on
// the same port (port 0: one ephemeral port chosen for all). Each gets a
// factory-fresh processor whose reported IP is its listening address.
std::vector<std::unique_ptr<TcpServer>> startTcpProcessors(int count, int firstHost = 2,
                                                           std::uint16_t port = 0,
                                                           std::shared_ptr<FrameLog> log = nullptr);

} // namespace sim
