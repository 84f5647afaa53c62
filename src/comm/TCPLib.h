// The TCP object of the communication library: numbered connections to
// processors, the 13-byte exchange on them, and a scan of a list of hosts.
// Every call blocks its caller with poll() up to the timeout it is given; none
// runs an event loop. Only ScanResponse is delivered as a Qt event.
#pragma once

#include "comm/FdExchange.h"
#include "comm/Results.h"

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

namespace comm {

class TCPLib : public QObject {
    Q_OBJECT
public:
    explicit TCPLib(QObject* parent = nullptr);
    ~TCPLib() override;
    TCPLib(const TCPLib&) = delete;
    TCPLib& operator=(const TCPLib&) = delete;

    // connections: numbers 0..connections-1; frameLength: bytes of a frame and
    // of its reply; scanWidth: most hosts a scan probes at the same time.
    // 0 = ready. The system passes 65, 13, 320. Closes whatever was open.
    int TcpInit(int connections, int frameLength, int scanWidth);

    // This machine's IPv4 addresses as dotted texts, other interfaces before
    // the loopback; the comm settings may stand in for them.
    QStringList TcpLocalAddresses() const;

    // Tries every host of the list on `port` at once (non-blocking connects,
    // scanWidth at a time, each given connectTimeoutMs) and closes each probe.
    // The answering hosts, in list order, come back through ScanResponse, a
    // single "" when none answered. With waitForEnd False the event is queued
    // and arrives after this call has returned, as an event from the loop;
    // with True it is raised before the return. 0 = the scan ran.
    int TcpScan(const QStringList& hosts, int port, int connectTimeoutMs, bool waitForEnd);

    bool TcpIsConnected(int connection) const;
    int TcpDisconnect(int connection);

    // Connects number `connection` to ipText:port (an open one is closed first)
    // within timeoutMs. 0 = connected.
    int TcpConnect(int connection, const QString& ipText, int port, int timeoutMs);

    // Sends the frame on the connection and waits up to timeoutMs for the whole
    // reply, which then stands in `frame`. drainStale: discard what arrived
    // since the last exchange before sending (the system passes True); noReply:
    // send only (the system passes False). 0 = the reply is in the frame.
    int TcpSendReceive(int connection, std::span<std::uint8_t> frame, int timeoutMs, bool drainStale,
                       bool noReply);

signals:
    void ScanResponse(const QStringList& HostFound);

private:
    bool validConnection(int connection) const;
    QStringList scanHosts(const QStringList& hosts, int port, int connectTimeoutMs) const;

    bool ready_ = false;
    int frameLength_ = 0;
    int scanWidth_ = 0;
    std::vector<LinkFd> sockets_; // fd -1 where not connected
};

} // namespace comm
