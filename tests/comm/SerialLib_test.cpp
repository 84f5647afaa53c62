// Opening serial ports by name and their line settings; stray bytes before a
// reply on a freshly opened port.
#include "CommTestSupport.h"
#include "ScriptedPeer.h"
#include "comm/SerialLib.h"

#include <chrono>
#include <termios.h>

using namespace testing_support;
using Clock = std::chrono::steady_clock;

// Each test gets a fresh SerialLib, initialised once in SetUp; CommFixture's mapPort ties a COM
// number to a path, and a nonzero return from SerialInit, SerialOpen or SerialSendReceive means
// failure.
class SerialLibTest : public CommFixture {
protected:
    void SetUp() override
    {
        CommFixture::SetUp();
        ASSERT_EQ(serial.SerialInit(13, 32), 0);
    }
    comm::SerialLib serial;
};

TEST_F(SerialLibTest, OpensRaw57600EightNoneOneWithoutFlowControl)
{
    // An empty handler makes the peer answer nothing; it is used only for its terminal.
    auto peer = ScriptedPeer::Pty({});
    ASSERT_TRUE(peer->valid());
    mapPort(4, peer->slavePath());
    EXPECT_FALSE(serial.SerialIsOpen());
    ASSERT_EQ(serial.SerialOpen("COM4", 57600), 0);
    EXPECT_TRUE(serial.SerialIsOpen());
    // The opened path is the mapped entry under the data folder, not the peer's slave path, so the
    // name reaches the port only through the mapping.
    EXPECT_EQ(serial.openPath(), dataPath("ports/COM4"));

    termios tio{};
    // The settings are read through the peer's descriptor, which shows what SerialOpen set on the
    // line.
    ASSERT_EQ(tcgetattr(peer->terminalFd(), &tio), 0);
    EXPECT_EQ(cfgetispeed(&tio), B57600);
    EXPECT_EQ(cfgetospeed(&tio), B57600);
    // Raw 8N1: eight data bits, no parity, one stop bit, no RTS/CTS; below, no XON/XOFF or CR
    // translation, no echo, signals or line editing, and no output processing.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ECHO | ISIG | ICANON | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);

    serial.SerialClose();
    EXPECT_FALSE(serial.SerialIsOpen());
}

TEST_F(SerialLibTest, AnUnmappedOrUnfitPortFailsAtOnce)
{
    QFile plain(dataPath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // A regular file that exists but is not a terminal, so the open must fail after finding the
    // path.
    mapPort(6, dataPath("plain")); // not a terminal
    const auto start = Clock::now();
    // COM1 has no mapping, COM6 is the plain file, and the other names are never mapped here; each
    // must fail.
    for (const char* name : {"COM1", "COM6", "COM33", "COM0", "USB"})
        EXPECT_NE(serial.SerialOpen(name, 57600), 0) << name;
    // The two-second bound shows that no failing name waits on a timeout or a retry.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(serial.SerialIsOpen());

    Frame13 frame{};
    // With no port open the exchange fails rather than blocking.
    EXPECT_NE(serial.SerialSendReceive(frame, 100, true, false, 0), 0); // no port open
}

TEST_F(SerialLibTest, CountSkipsStrayBytesBeforeTheStartByte)
{
    auto peer = ScriptedPeer::Pty([](const Frame13& request, int) {
        PeerReply reply = EchoPlusOne(request);
        // Two bytes are put ahead of the echoed reply.
        reply.bytes.insert(reply.bytes.begin(), {0x00, 0x7F});
        return reply;
    });
    ASSERT_TRUE(peer->valid());
    mapPort(2, peer->slavePath());
    ASSERT_EQ(serial.SerialOpen("COM2", 57600), 0);
    const Frame13 probe{0xF0, 0x46, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
    const auto expected = EchoPlusOne(probe).bytes;

    Frame13 frame = probe;
    // With the last argument 5, the bytes ahead of the start byte are dropped and the reply fills
    // the frame as sent.
    ASSERT_EQ(serial.SerialSendReceive(frame, 1000, true, false, 5), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.end()), expected);

    frame = probe; // without skipping, the stray bytes lead the reply
    ASSERT_EQ(serial.SerialSendReceive(frame, 1000, true, false, 0), 0);
    // With 0 the reply is shifted two places: frame[0] and frame[1] hold the stray bytes and
    // frame[2] the reply's first byte.
    EXPECT_EQ(frame[0], 0x00);
    EXPECT_EQ(frame[1], 0x7F);
    EXPECT_EQ(frame[2], expected[0]);
}

// A second SerialOpen without SerialClose must move the library onto the new port.
TEST_F(SerialLibTest, AnotherOpenReplacesTheOpenPort)
{
    auto first = ScriptedPeer::Pty({});
    auto second = ScriptedPeer::Pty([](const Frame13& r, int) { return EchoPlusOne(r); });
    mapPort(1, first->slavePath());
    mapPort(2, second->slavePath());
    ASSERT_EQ(serial.SerialOpen("COM1", 57600), 0);
    ASSERT_EQ(serial.SerialOpen("COM2", 57600), 0);
    Frame13 frame{0xF0, 0x46, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
    EXPECT_EQ(serial.SerialSendReceive(frame, 1000, true, false, 0), 0);
    // Only COM2's peer got the request, so the first port is no longer used.
    EXPECT_TRUE(first->received().empty());
    EXPECT_EQ(second->received().size(), 1u);
}
