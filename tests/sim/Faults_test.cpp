// Fault injection: the rule texts, and each fault as a client sees it over
// TCP and a pseudo-terminal.
#include "Faults.h"
#include "LinkClient.h"
#include "PtyBus.h"
#include "TcpServer.h"
#include "link/Commands.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sim;
using namespace devlink;

// Each good text is checked on all four fields. A rule without '@' starts at frame 1, and one
// without a delay value has delay 0. The command after ':' is read as decimal or hex:
// "delay=300@2:14" gives 14, while "silent:0x12" gives 0x12.
TEST(FaultRule, ParsesTheCommandLineForms)
{
    struct Case {
        const char* text;
        FaultKind kind;
        unsigned from;
        int command; // -1: any
        unsigned delay;
    };
    const Case good[] = {
        {"silent", FaultKind::Silent, 1, -1, 0},
        {"silent@5", FaultKind::Silent, 5, -1, 0},
        {"silent:0x12", FaultKind::Silent, 1, 0x12, 0},
        {"delay=300@2:14", FaultKind::Delay, 2, 14, 300},
        {"garble=short", FaultKind::GarbleShort, 1, -1, 0},
        {"garble=content@4:0x39", FaultKind::GarbleContent, 4, 0x39, 0},
        {"drop@10", FaultKind::Drop, 10, -1, 0},
    };
    for (const auto& c : good) {
        const auto r = FaultRule::parse(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->kind, c.kind) << c.text;
        EXPECT_EQ(r->fromFrame, c.from) << c.text;
        // An absent command filter maps to -1, so it compares with the table's marker for any
        // command.
        EXPECT_EQ(r->command ? int(*r->command) : -1, c.command) << c.text;
        EXPECT_EQ(r->delayMs, c.delay) << c.text;
    }
    // These are refused: frame 0 or a negative frame, a command above 255, a missing or
    // non-numeric delay, a garble kind other than short or content, an argument on silent, and an
    // empty part after '@' or ':'.
    for (const char* bad : {"", "quiet", "silent@0", "silent@-1", "silent:256", "delay", "delay=-5",
                            "delay=x", "garble", "garble=long", "silent=3", "drop@", "silent:"})
        EXPECT_FALSE(FaultRule::parse(bad)) << bad;
}

namespace {

Frame probe()
{
    return makeFrame(0, CmdProbe, {0, 1});
}

class TcpFaults : public ::testing::Test {
protected:
    TcpServer server{std::make_shared<Station>(), "127.0.0.2", 0};
    // Members start in declaration order, so the server is listening and its ephemeral port is
    // known before the client connects to it.
    LinkClient client = LinkClient::tcp("127.0.0.2", server.port());
};

} // namespace

TEST_F(TcpFaults, GoesSilentFromFrameN)
{
    server.station().addFault(*FaultRule::parse("silent@3"));
    EXPECT_TRUE(client.exchange(probe()));
    EXPECT_TRUE(client.exchange(probe()));
    // The 150 ms timeout keeps the unanswered third and fourth frames quick. The log still holds
    // all four frames, and the silenced ones have an empty reply.
    EXPECT_FALSE(client.exchange(probe(), 150));
    EXPECT_FALSE(client.exchange(probe(), 150));
    EXPECT_EQ(server.log().size(), 4u);
    EXPECT_TRUE(server.log().entries()[3].reply.empty());
}

TEST_F(TcpFaults, NeverAnswersOneCommandButStillActsOnIt)
{
    server.station().addFault(*FaultRule::parse("silent:0x14"));
    EXPECT_FALSE(client.exchange(makeFrame(0, CmdPhantom, {0, 0, 0, 0, 0, 0, 0, 1}), 150));
    EXPECT_TRUE(client.exchange(probe()));
    // Address 64 + 430 matches program index 430, which the phantom command writes, so the command
    // took effect although its reply was withheld.
    EXPECT_EQ(server.station().memory(64 + 430, 1)[0], 1);
}

TEST_F(TcpFaults, DelaysReplies)
{
    server.station().addFault(*FaultRule::parse("delay=400:0x39"));
    // Not there within a short wait, there within a long one; other commands unaffected.
    ASSERT_TRUE(client.send(makeFrame(0, CmdIdentify)));
    // The 13-byte identify reply is missing after 20 ms but arrives within 5 s, while the probe is
    // answered as usual.
    EXPECT_TRUE(client.receive(13, 20).empty());
    EXPECT_EQ(client.receive(13, 5000).size(), 13u);
    EXPECT_TRUE(client.exchange(probe(), 5000));
}

TEST_F(TcpFaults, GarblesTheLengthOrTheContent)
{
    server.station().addFault(*FaultRule::parse("garble=short:0x00"));
    server.station().addFault(*FaultRule::parse("garble=content:0x39"));
    ASSERT_TRUE(client.send(probe()));
    // The short-garbled probe reply holds only 7 of the 13 bytes, even after 200 ms of waiting for
    // the rest.
    EXPECT_EQ(client.receive(13, 200).size(), 7u);
    const auto reply = client.exchange(makeFrame(0, CmdIdentify));
    ASSERT_TRUE(reply);
    // In an undisturbed identify reply, bytes 10 and 0 are 0x46 and the 0xF0 start byte, so
    // content garbling changed both.
    EXPECT_NE((*reply)[10], 0x46);
    EXPECT_NE((*reply)[0], 0xF0);
    server.station().clearFaults();
    EXPECT_TRUE(client.exchange(probe()));
}

TEST_F(TcpFaults, DropsTheConnectionAfterFrameN)
{
    server.station().addFault(*FaultRule::parse("drop@2"));
    EXPECT_TRUE(client.exchange(probe()));
    ASSERT_TRUE(client.send(probe()));
    // The second frame sets off the drop, and the log marks that last entry as dropped.
    EXPECT_TRUE(client.closedByPeer(2000));
    EXPECT_TRUE(server.log().entries().back().dropped);
    // A new connection is answered again: the drop happens once.
    auto again = LinkClient::tcp("127.0.0.2", server.port());
    EXPECT_TRUE(again.exchange(probe()));
}

TEST(SerialFaults, ApplyOnAPseudoTerminalToo)
{
    QTemporaryDir dir;
    const auto path = dir.filePath("COM1").toStdString();
    auto bus = PtyBus::usb(std::make_shared<Station>(), path);
    bus->station().addFault(*FaultRule::parse("silent:0x0E"));
    bus->station().addFault(*FaultRule::parse("drop@3")); // no connection to drop: no reply
    auto line = LinkClient::serial(path);
    // The rule silent:0x0E withholds this memory read. The drop@3 rule turns the third frame into
    // no reply, and the fourth is answered again.
    EXPECT_FALSE(line.exchange(makeFrame(0, CmdReadMem8, {0, 64, 8}), 150));
    EXPECT_TRUE(line.exchange(makeFrame(0, CmdProbe)));
    EXPECT_FALSE(line.exchange(makeFrame(0, CmdProbe), 150));
    EXPECT_TRUE(line.exchange(makeFrame(0, CmdProbe)));
}

TEST(FrameAssembler, CutsFramesOutOfAStreamAndSkipsNoise)
{
    FrameAssembler a;
    const auto f = makeFrame(7, CmdIdentify, {1, 2, 3, 4, 5, 6, 7, 8});
    // Noise, a frame start without the letter, a frame whose 13th byte is not
    // the end byte, then a good frame split in two.
    std::vector<std::uint8_t> s{0x00, 0x13, 0xF0, 0x00, 0xF0, 0x46, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    a.feed(s.data(), s.size());
    EXPECT_FALSE(a.next());
    a.feed(f.data(), 6);
    EXPECT_FALSE(a.next());
    a.feed(f.data() + 6, 7);
    const auto got = a.next();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, f);
    EXPECT_FALSE(a.next());
    // Every byte fed in, noise included, has been consumed once the good frame is cut out.
    EXPECT_EQ(a.pending(), 0u);
}
