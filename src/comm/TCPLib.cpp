// TCP connections, exchange and scan over POSIX sockets.
#include "comm/TCPLib.h"

#include "comm/FdExchange.h"
#include "comm/Settings.h"

#include <QMetaObject>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace comm {
namespace {

using Clock = std::chrono::steady_clock;

std::optional<sockaddr_in> ParseAddress(const QString& ipText, int port)
{
    // The port is checked before the text. inet_pton with AF_INET accepts only a dotted IPv4
    // address and writes it in network byte order.
    if (port < 1 || port > 65535)
        return std::nullopt;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, ipText.toLatin1().constData(), &address.sin_addr) != 1)
        return std::nullopt;
    return address;
}

// A non-blocking socket with its connect started; -1 when it failed at once.
int StartConnect(const sockaddr_in& address)
{
    // Non-blocking, so connect returns EINPROGRESS at once instead of waiting. This lets a scan
    // start many connects that all run at the same time.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EINPROGRESS)
        return fd;
    ::close(fd);
    return -1;
}

bool ConnectSucceeded(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    // Once poll reports the socket, SO_ERROR holds the outcome of the connect: 0 means it
    // succeeded, anything else means it was refused or failed.
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Waits until every socket's connect has finished or the deadline has passed;
// answered[i] tells which ones connected.
std::vector<bool> FinishConnects(const std::vector<int>& fds, Clock::time_point deadline)
{
    std::vector<bool> answered(fds.size(), false);
    // A descriptor of -1, whether from an address that did not parse or a connect that failed at
    // once, is never polled and stays false.
    std::vector<bool> pending(fds.size());
    for (std::size_t i = 0; i < fds.size(); ++i)
        pending[i] = fds[i] >= 0;
    for (;;) {
        std::vector<pollfd> polls;
        std::vector<std::size_t> index;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (pending[i]) {
                polls.push_back({fds[i], POLLOUT, 0});
                index.push_back(i);
            }
        }
        if (polls.empty())
            break;
        // Each round waits only for the time still left before the shared deadline.
        const int n = ::poll(polls.data(), polls.size(), RemainingMs(deadline));
        // A timeout or a real error ends the wait, and every socket still pending counts as not
        // answered. EINTR starts another round with the time recomputed.
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
        for (std::size_t k = 0; k < polls.size(); ++k) {
            if (polls[k].revents == 0)
                continue;
            // Any event, whether POLLOUT, POLLERR or POLLHUP, finishes that socket;
            // ConnectSucceeded then tells whether it worked.
            pending[index[k]] = false;
            answered[index[k]] = ConnectSucceeded(polls[k].fd);
        }
    }
    return answered;
}

} // namespace

TCPLib::TCPLib(QObject* parent) : QObject(parent) {}

TCPLib::~TCPLib()
{
    // TcpDisconnect checks only the range, so this closes every open socket even when ready_ is
    // false.
    for (int connection = 0; connection < static_cast<int>(sockets_.size()); ++connection)
        TcpDisconnect(connection);
}

int TCPLib::TcpInit(int connections, int frameLength, int scanWidth)
{
    // Open connections are closed before the argument check, so a failed init leaves no sockets
    // open and the object not ready.
    for (int connection = 0; connection < static_cast<int>(sockets_.size()); ++connection)
        TcpDisconnect(connection);
    ready_ = false;
    if (connections < 1 || connections > 1024 || frameLength < 1 || frameLength > MaxFrameLength ||
        scanWidth < 1 || scanWidth > 512)
        return BadArgument;
    // Every slot starts with fd -1, which reads as not connected.
    sockets_.assign(static_cast<std::size_t>(connections), LinkFd{});
    frameLength_ = frameLength;
    scanWidth_ = scanWidth;
    ready_ = true;
    return Ok;
}

QStringList TCPLib::TcpLocalAddresses() const
{
    // When an override is set, it replaces the interface list completely.
    if (CommSettings().localAddresses)
        return CommSettings().localAddresses();
    QStringList outer;
    QStringList loopback;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
            // Any 127.x.x.x address counts as loopback, and loopback addresses are listed after
            // all the others.
            const bool isLoopback = (ntohl(address->sin_addr.s_addr) >> 24) == 127;
            (isLoopback ? loopback : outer).append(QString::fromLatin1(text));
        }
        ::freeifaddrs(list);
    }
    return outer + loopback;
}

bool TCPLib::validConnection(int connection) const
{
    // Every number is invalid until an init has succeeded.
    return ready_ && connection >= 0 && connection < static_cast<int>(sockets_.size());
}

bool TCPLib::TcpIsConnected(int connection) const
{
    return validConnection(connection) && sockets_[static_cast<std::size_t>(connection)].fd >= 0;
}

int TCPLib::TcpDisconnect(int connection)
{
    // It does not require ready_, which lets the destructor and TcpInit clean up after an init
    // that failed.
    if (connection < 0 || connection >= static_cast<int>(sockets_.size()))
        return BadArgument;
    LinkFd& link = sockets_[static_cast<std::size_t>(connection)];
    if (link.fd >= 0)
        ::close(link.fd);
    link = LinkFd{};
    return Ok;
}

int TCPLib::TcpConnect(int connection, const QString& ipText, int port, int timeoutMs)
{
    if (!ready_)
        return NotInitialised;
    if (!validConnection(connection))
        return BadArgument;
    // An earlier link under this number is closed first, even when the new address turns out to be
    // bad.
    TcpDisconnect(connection);
    const auto address = ParseAddress(ipText, EffectiveTcpPort(port));
    if (!address)
        return BadArgument;
    const int fd = StartConnect(*address);
    if (fd < 0)
        return OpenFailed;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    if (!FinishConnects({fd}, deadline)[0]) {
        ::close(fd);
        return OpenFailed;
    }
    // Small frames, each answered before the next: send each one at once.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Blocking from now on: the exchange waits for its reply in the read itself.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // receiveTimeoutMs -1 matches no wait, so the first exchange always sets SO_RCVTIMEO.
    sockets_[static_cast<std::size_t>(connection)] = LinkFd{fd, true, -1};
    return Ok;
}

int TCPLib::TcpSendReceive(int connection, std::span<std::uint8_t> frame, int timeoutMs, bool drainStale,
                           bool noReply)
{
    if (!ready_)
        return NotInitialised;
    if (!validConnection(connection) || frame.size() != static_cast<std::size_t>(frameLength_))
        return BadArgument;
    LinkFd& link = sockets_[static_cast<std::size_t>(connection)];
    if (link.fd < 0)
        return NotConnected;
    // skipBeforeStart 0: over TCP the next bytes are taken as the reply.
    const Result result = ExchangeFrame(link, frame, {timeoutMs, drainStale, noReply, 0});
    // A peer that has gone will not come back on this socket: the number reads
    // as not connected until the next TcpConnect.
    if (result == LinkLost)
        TcpDisconnect(connection);
    return result;
}

QStringList TCPLib::scanHosts(const QStringList& hosts, int port, int connectTimeoutMs) const
{
    QStringList found;
    // Hosts go in batches of scanWidth_, each with its own deadline. With 600 hosts and a width of
    // 256 there are three batches, so the scan can wait up to three times connectTimeoutMs.
    for (qsizetype first = 0; first < hosts.size(); first += scanWidth_) {
        const qsizetype last = std::min<qsizetype>(hosts.size(), first + scanWidth_);
        std::vector<int> fds;
        for (qsizetype i = first; i < last; ++i) {
            const auto address = ParseAddress(hosts[i], port);
            // A host that does not parse gets -1 and can never be found.
            fds.push_back(address ? StartConnect(*address) : -1);
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(connectTimeoutMs, 0));
        const auto answered = FinishConnects(fds, deadline);
        for (std::size_t k = 0; k < fds.size(); ++k) {
            // Each socket is closed straight away, because a scan only tests whether the connect
            // succeeds.
            if (fds[k] >= 0)
                ::close(fds[k]);
            // Found hosts keep the order of the input list.
            if (answered[k])
                found.append(hosts[first + static_cast<qsizetype>(k)]);
        }
    }
    return found;
}

int TCPLib::TcpScan(const QStringList& hosts, int port, int connectTimeoutMs, bool waitForEnd)
{
    QStringList found;
    if (ready_)
        found = scanHosts(hosts, EffectiveTcpPort(port), connectTimeoutMs);
    // The scan's window waits for this event in every case, so it always comes.
    if (found.isEmpty())
        found.append(QString());
    // With waitForEnd the signal is emitted before the return. Otherwise it is queued with a copy
    // of the list and arrives once the event loop runs.
    if (waitForEnd)
        emit ScanResponse(found);
    else
        QMetaObject::invokeMethod(
            this, [this, found] { emit ScanResponse(found); }, Qt::QueuedConnection);
    return ready_ ? Ok : NotInitialised;
}

} // namespace comm
