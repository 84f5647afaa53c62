// The TCP transport: listener, connections and the frame-by-frame answer.
#include "TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

std::array<std::uint8_t, 4> loopbackOctets(const std::string& address)
{
    in_addr a{};
    if (inet_pton(AF_INET, address.c_str(), &a) != 1)
        throw std::invalid_argument("\"" + address + "\" is not an IPv4 address");
    std::array<std::uint8_t, 4> octets;
    std::memcpy(octets.data(), &a.s_addr, 4);
    if (octets[0] != 127)
        throw std::invalid_argument("refusing " + address +
                                    ": the simulator only listens on loopback addresses (127.0.0.0/8)");
    return octets;
}

TcpServer::TcpServer(std::shared_ptr<Station> station, const std::string& address, std::uint16_t port,
                     std::shared_ptr<FrameLog> log)
    : station_(std::move(station)), log_(log ? std::move(log) : std::make_shared<FrameLog>()),
      address_(address)
{
    // The address is checked before any socket exists, so a bad address throws
    // std::invalid_argument without opening a descriptor.
    const auto octets = loopbackOctets(address);
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        throw std::runtime_error(std::string("cannot create a socket: ") + std::strerror(errno));
    const int one = 1;
    // SO_REUSEADDR lets a restarted simulator bind a port that still holds connections from an
    // earlier run.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    std::memcpy(&sa.sin_addr.s_addr, octets.data(), 4);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(listenFd_, 16) != 0) {
        const std::string why = std::strerror(errno);
        close(listenFd_);
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + why);
    }
    socklen_t len = sizeof sa;
    // With port 0 this reads back the ephemeral port the kernel chose. startTcpProcessors relies
    // on this to give later servers the same port.
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    thread_.start([this] { loop(); });
}

TcpServer::~TcpServer()
{
    stop();
}

void TcpServer::stop()
{
    // The I/O thread is stopped first, so loop() and serve() no longer touch clients_ or the
    // descriptors while they are closed.
    thread_.stop();
    for (auto& [fd, assembler] : clients_)
        close(fd);
    clients_.clear();
    openConnections_ = 0;
    if (listenFd_ >= 0)
        close(listenFd_);
    listenFd_ = -1;
}

void TcpServer::loop()
{
    // The poll set is rebuilt from clients_ on every call, because serve() may have closed
    // connections. Entry 0 is always the listener.
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    for (const auto& [fd, assembler] : clients_)
        fds.push_back({fd, POLLIN, 0});
    // A false wait means the thread is stopping.
    if (!thread_.wait(fds))
        return;
    if (fds[0].revents & POLLIN) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            const int one = 1;
            // TCP_NODELAY sends each short reply at once instead of holding it back to merge with
            // later data.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // operator[] adds an empty assembler for the new connection. The new descriptor is
            // polled only from the next call.
            clients_[fd];
            ++openConnections_;
        }
    }
    for (std::size_t k = 1; k < fds.size(); ++k)
        if (fds[k].revents)
            serve(fds[k].fd);
}

void TcpServer::serve(int fd)
{
    std::uint8_t buffer[512];
    // A return of 0 means the peer closed. Any error other than EAGAIN or EINTR also leaves open
    // false, so the connection is closed below.
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    auto& assembler = clients_[fd];
    bool open = n > 0;
    if (open)
        assembler.feed(buffer, static_cast<std::size_t>(n));
    // One recv may carry several frames, and each complete frame is answered in turn. A partial
    // frame stays in the assembler until more bytes come.
    while (open) {
        const auto frame = assembler.next();
        if (!frame)
            break;
        Outcome out = station_->exchange(*frame);
        // A stop during a delay fault returns at once, so that frame is neither logged nor
        // answered.
        if (out.delay.count() > 0 && !thread_.sleep(out.delay))
            return;
        // Logged before the reply goes out, so a client that has its reply
        // finds the frame in the log.
        log_->add({endpoint(), *frame, out.bytes, out.drop});
        if (out.drop)
            open = false;
        else if (!out.bytes.empty())
            open = writeAll(fd, out.bytes.data(), out.bytes.size());
    }
    if (!open) {
        close(fd);
        clients_.erase(fd);
        --openConnections_;
    }
}

std::vector<std::unique_ptr<TcpServer>> startTcpProcessors(int count, int firstHost, std::uint16_t port,
                                                           std::shared_ptr<FrameLog> log)
{
    // An ephemeral port free on the first address may be taken on another;
    // then the whole set starts again on a fresh one.
    for (int attempt = 0;; ++attempt) {
        std::vector<std::unique_ptr<TcpServer>> servers;
        try {
            // The first server may take port 0. Each later server then binds the port the first
            // one was given.
            std::uint16_t shared = port;
            for (int k = 0; k < count; ++k) {
                const std::string address = "127.0.0." + std::to_string(firstHost + k);
                Identity id;
                id.ip = loopbackOctets(address);
                servers.push_back(std::make_unique<TcpServer>(std::make_shared<Station>(Processor(id)),
                                                              address, shared, log));
                shared = servers.front()->port();
            }
            return servers;
        } catch (const std::runtime_error&) {
            // A retry happens only for an ephemeral port, for at most 21 attempts in all. Servers
            // already started are destroyed with the vector, which stops them.
            // std::invalid_argument is not caught.
            if (port != 0 || attempt >= 20)
                throw;
        }
    }
}

} // namespace sim
