// A stand-in processor for link tests: a thread that answers 13-byte frames
// over loopback TCP or a pseudo-terminal as a script says (reply, reply late,
// reply in pieces, say nothing) and logs every frame it received.
#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

using Frame13 = std::array<std::uint8_t, 13>;

struct PeerReply {
    std::vector<std::uint8_t> bytes; // empty: stay silent
    int delayMs = 0;                 // wait before the first byte
    std::vector<std::size_t> cuts;   // write in pieces, cut at these offsets
    int gapMs = 0;                   // pause between pieces
};

// Decides the answer to the index-th frame (0 first) of the whole run.
using Responder = std::function<PeerReply(const Frame13& request, int index)>;

// The request with its data bytes 4..11 each plus one: a reply a test can
// tell apart from its request and from the reply to another request.
PeerReply EchoPlusOne(const Frame13& request);

class ScriptedPeer {
public:
    // Listens on address:0 (an ephemeral port) or on address:port.
    static std::unique_ptr<ScriptedPeer> Tcp(const QString& address, Responder responder, int port = 0);
    // A pseudo-terminal; the system under test opens slavePath().
    static std::unique_ptr<ScriptedPeer> Pty(Responder responder);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int port() const { return port_; }
    QString slavePath() const { return slavePath_; }
    bool valid() const { return mainFd_ >= 0; }
    // The peer's own descriptor of the terminal, for reading its settings.
    int terminalFd() const { return slaveFd_; }

    std::vector<Frame13> received() const;
    int repliesWritten() const { return repliesWritten_; }
    // Waits (up to timeoutMs) until n frames have come in.
    bool waitReceived(int n, int timeoutMs);
    // Waits (up to timeoutMs) until n replies have been written whole.
    bool waitRepliesWritten(int n, int timeoutMs);
    void setResponder(Responder responder);

private:
    ScriptedPeer() = default;
    void start();
    void run();
    void serve(int fd, std::vector<std::uint8_t>& pending);
    void answer(int fd, const Frame13& request);

    bool isPty_ = false;
    int mainFd_ = -1;  // listening socket or pty master
    int slaveFd_ = -1; // held open so the master never reads as hung up
    int wakeFd_[2] = {-1, -1};
    int port_ = 0;
    QString slavePath_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable written_;
    std::condition_variable arrived_;
    Responder responder_;
    std::vector<Frame13> received_;
    std::atomic<int> repliesWritten_{0};
};

} // namespace testing_support
