// The frame exchange over both transports against a peer in another thread:
// replies in pieces, silence, late replies, and the peer going away.
#include "CommTestSupport.h"
#include "ScriptedPeer.h"
#include "comm/SerialLib.h"
#include "comm/TCPLib.h"

#include <chrono>
#include <thread>

using namespace testing_support;
using Clock = std::chrono::steady_clock;

namespace {

enum class Transport { Tcp, Serial };

// Builds a 13-byte frame that differs only in the command byte (index 3) and the first data byte
// (index 4).
Frame13 MakeFrame(std::uint8_t cmd, std::uint8_t data0)
{
    return {0xF0, 0x46, 0x00, cmd, data0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
}

std::vector<std::uint8_t> Bytes(const Frame13& frame)
{
    return {frame.begin(), frame.end()};
}

} // namespace

class ExchangeTest : public CommFixture, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override
    {
        CommFixture::SetUp();
        // The responder captures this and checks script on each request, so a script set inside a
        // test body, after SetUp has finished, still takes effect; without one the peer answers
        // with EchoPlusOne.
        auto responder = [this](const Frame13& request, int index) {
            return script ? script(request, index) : EchoPlusOne(request);
        };
        if (GetParam() == Transport::Tcp) {
            peer = ScriptedPeer::Tcp("127.0.2.1", responder);
            ASSERT_TRUE(peer->valid());
            // The peer's port goes into the settings before TcpConnect so that the connect reaches
            // it. On serial, the pty slave is linked as ports/COM3 so that SerialOpen("COM3")
            // resolves to it.
            comm::CommSettings().tcpPort = peer->port();
            ASSERT_EQ(tcp.TcpInit(65, 13, 320), 0);
            ASSERT_EQ(tcp.TcpConnect(7, "127.0.2.1", 1001, 200), 0);
        } else {
            peer = ScriptedPeer::Pty(responder);
            ASSERT_TRUE(peer->valid());
            mapPort(3, peer->slavePath());
            ASSERT_EQ(serial.SerialInit(13, 32), 0);
            ASSERT_EQ(serial.SerialOpen("COM3", 57600), 0);
        }
    }

    // Hides the transport from the tests; count is passed only to the serial call.
    int exchange(Frame13& frame, int timeoutMs, bool noReply = false, int count = 0)
    {
        if (GetParam() == Transport::Tcp)
            return tcp.TcpSendReceive(7, frame, timeoutMs, true, noReply);
        return serial.SerialSendReceive(frame, timeoutMs, true, noReply, count);
    }

    std::function<PeerReply(const Frame13&, int)> script;
    std::unique_ptr<ScriptedPeer> peer;
    comm::TCPLib tcp;
    comm::SerialLib serial;
};

INSTANTIATE_TEST_SUITE_P(BothLinks, ExchangeTest, ::testing::Values(Transport::Tcp, Transport::Serial),
                         [](const auto& info) { return info.param == Transport::Tcp ? "Tcp" : "Serial"; });

TEST_P(ExchangeTest, TheReplyStandsInTheFrameArray)
{
    Frame13 frame = MakeFrame(0x34, 0x10);
    ASSERT_EQ(exchange(frame, 1000), 0);
    // The reply overwrites the request in place, and the peer saw exactly the one unchanged
    // request.
    EXPECT_EQ(Bytes(frame), EchoPlusOne(MakeFrame(0x34, 0x10)).bytes);
    ASSERT_EQ(peer->received().size(), 1u);
    EXPECT_EQ(peer->received()[0], MakeFrame(0x34, 0x10));
}

TEST_P(ExchangeTest, AReplyInPiecesIsAssembled)
{
    script = [](const Frame13& request, int) {
        PeerReply reply = EchoPlusOne(request);
        // The reply arrives in pieces split at these cut points, 15 ms apart, and must still be
        // joined into one frame.
        reply.cuts = {1, 4, 5, 12};
        reply.gapMs = 15;
        return reply;
    };
    Frame13 frame = MakeFrame(0x0E, 0x22);
    ASSERT_EQ(exchange(frame, 2000), 0);
    EXPECT_EQ(Bytes(frame), EchoPlusOne(MakeFrame(0x0E, 0x22)).bytes);
}

TEST_P(ExchangeTest, ASilentPeerFailsAfterTheTimeout)
{
    script = [](const Frame13&, int) { return PeerReply{}; };
    Frame13 frame = MakeFrame(0x34, 1);
    const auto start = Clock::now();
    EXPECT_NE(exchange(frame, 150), 0);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // The call must wait at least its full timeout, and it must return well before a hang would.
    EXPECT_GE(waited, 150);
    EXPECT_LT(waited, 150 + 2000); // bounded by its timeout, not hung
    EXPECT_EQ(peer->received().size(), 1u);
}

TEST_P(ExchangeTest, AHalfReplyIsAFailureToo)
{
    script = [](const Frame13& request, int) {
        PeerReply reply = EchoPlusOne(request);
        // Only 7 of the 13 reply bytes arrive, which must count as a failure, not a success.
        reply.bytes.resize(7);
        return reply;
    };
    Frame13 frame = MakeFrame(0x34, 1);
    EXPECT_NE(exchange(frame, 150), 0);
}

TEST_P(ExchangeTest, ALateReplyDoesNotShiftTheNextOne)
{
    script = [](const Frame13& request, int index) {
        PeerReply reply = EchoPlusOne(request);
        // A 250 ms delay outlasts the first call's 100 ms timeout, so the reply arrives while
        // nobody is waiting for it.
        if (index == 0)
            reply.delayMs = 250; // after the first exchange has given up
        return reply;
    };
    Frame13 first = MakeFrame(0x34, 0x40);
    EXPECT_NE(exchange(first, 100), 0);
    ASSERT_TRUE(peer->waitRepliesWritten(1, 5000));
    // Let the late bytes reach our side of the link before the next send.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

    // Each of the two following exchanges must return its own reply, which proves the stale bytes
    // were dropped instead of being read as the next answer.
    for (std::uint8_t data : {0x50, 0x60}) {
        Frame13 next = MakeFrame(0x35, data);
        ASSERT_EQ(exchange(next, 1000), 0);
        EXPECT_EQ(Bytes(next), EchoPlusOne(MakeFrame(0x35, data)).bytes);
    }
}

TEST_P(ExchangeTest, NoReplySendsOnlyAndSucceeds)
{
    script = [](const Frame13&, int) { return PeerReply{}; };
    Frame13 frame = MakeFrame(0x8F, 0);
    // With noReply set, the call returns 0 after sending and reads nothing back into the frame.
    EXPECT_EQ(exchange(frame, 500, true), 0);
    EXPECT_EQ(frame, MakeFrame(0x8F, 0)); // nothing read over it
    EXPECT_TRUE(peer->waitReceived(1, 5000));
}

TEST_P(ExchangeTest, AFrameOfTheWrongLengthIsRefused)
{
    std::array<std::uint8_t, 12> shortFrame{};
    // A 12-byte array is rejected before anything is sent, so the peer receives nothing.
    const int result = GetParam() == Transport::Tcp
                           ? tcp.TcpSendReceive(7, shortFrame, 100, true, false)
                           : serial.SerialSendReceive(shortFrame, 100, true, false, 0);
    EXPECT_NE(result, 0);
    EXPECT_TRUE(peer->received().empty());
}
