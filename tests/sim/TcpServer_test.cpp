// Simulated processors over loopback TCP: the connect-time read, writes and
// reads, several processors on one port, the frame log.
#include "LinkClient.h"
#include "TcpServer.h"
#include "link/Commands.h"
#include "model/DefaultProgram.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace sim;
using namespace devlink;

namespace {

using Data = std::array<std::uint8_t, 8>;

// Returns the reply's 8 data bytes, which are reply bytes 4 to 11. With no reply, the failure is
// recorded and a zero block is returned, so a run of reads carries on after one miss.
Data ask(LinkClient& c, std::uint8_t address, std::uint8_t cmd, Data d = {})
{
    const auto reply = c.exchange(makeFrame(address, cmd, d));
    EXPECT_TRUE(reply) << "no reply to " << hexText(makeFrame(address, cmd, d));
    Data out{};
    if (reply)
        std::copy(reply->begin() + 4, reply->begin() + 12, out.begin());
    return out;
}

Data readMem8(LinkClient& c, std::uint8_t address, int at)
{
    // The memory address is split high byte first into data bytes 0 and 1, with 8 as the count; at
    // = 496 gives {1, 240, 8}.
    return ask(c, address, CmdReadMem8, {std::uint8_t(at >> 8), std::uint8_t(at), 8});
}

std::uint8_t readMem1(LinkClient& c, std::uint8_t address, int at)
{
    // The address is split the same way but sent without a count; the byte read comes back in data
    // byte 4, which is reply byte 8.
    return ask(c, address, CmdReadMem1, {std::uint8_t(at >> 8), std::uint8_t(at)})[4];
}

std::string text(const Data& a, const Data& b)
{
    // Two 8-byte blocks are joined into 16 characters with padding and zero bytes kept, so names
    // compare against strings padded to 16.
    return std::string(a.begin(), a.end()) + std::string(b.begin(), b.end());
}

// What the editor learns when it connects: the frames in the editor's order,
// the reply bytes it reads.
struct ConnectRead {
    // The 912 bytes from address 64 onward, read 8 at a time in 114 reads.
    std::array<std::uint8_t, 912> mem{};
    Data identify{}, net{}, mac{};
    std::string nick, uid, programName;
    std::array<std::uint8_t, 16> system{};
    std::array<std::uint8_t, 10> markers{};
    // Only slots whose marker byte is 85 get a name; the others stay empty.
    std::array<std::string, 10> names;
    // One count per frame sent, compared with the server's log length.
    int frames = 0;
};

ConnectRead connectRead(LinkClient& c, std::uint8_t address)
{
    ConnectRead r;
    // Passes each reply through unchanged while counting it; every ask below is wrapped in it, so
    // frames matches the number of frames sent.
    auto count = [&r](auto v) {
        ++r.frames;
        return v;
    };
    count(ask(c, address, CmdProbe, {0, 1}));
    count(ask(c, address, CmdReadDevName, {0, 0}));
    count(ask(c, address, CmdReadDevName, {0, 8}));
    // a runs 0, 8, …, 904, which reads addresses 64 to 968 and fills mem at offset a.
    for (int a = 0; a < 912; a += 8) {
        const auto d = count(readMem8(c, address, 64 + a));
        std::copy(d.begin(), d.end(), r.mem.begin() + a);
    }
    r.identify = count(ask(c, address, CmdIdentify));
    // This read only keeps the frame order and count; its bytes are dropped.
    count(readMem8(c, address, 984));
    r.nick = text(count(readMem8(c, address, 32)), count(readMem8(c, address, 40)));
    r.mac = count(ask(c, address, CmdReadMac));
    for (std::uint8_t half : {0, 1}) {
        // Data bytes 1 to 6 of each half are kept, 12 characters in all.
        const auto d = count(ask(c, address, CmdReadUid, {half}));
        r.uid += std::string(d.begin() + 1, d.begin() + 7);
    }
    count(readMem1(c, address, 28));
    // Addresses 16 and 24 fill system[0..7] and system[8..15], so system[n] holds address 16 + n.
    for (int a : {16, 24}) {
        const auto d = count(readMem8(c, address, a));
        std::copy(d.begin(), d.end(), r.system.begin() + (a - 16));
    }
    r.net = count(ask(c, address, CmdReadNet));
    count(readMem1(c, address, 49));
    // Slot p's marker sits at 1024 + 912 p + 463; slot 7's, for instance, is at 7871, which goes
    // out as data bytes {30, 191}.
    for (int p = 0; p < 10; ++p)
        r.markers[p] = count(readMem1(c, address, 1024 + 912 * p + 463));
    // Names are read only for marked slots, so the frame total depends on how many programs are
    // stored.
    for (int p = 0; p < 10; ++p)
        if (r.markers[p] == 85)
            r.names[p] = text(count(readMem8(c, address, 1024 + 912 * p + 432)),
                              count(readMem8(c, address, 1024 + 912 * p + 440)));
    count(ask(c, address, CmdReadRunState));
    count(readMem8(c, address, 54));
    count(readMem1(c, address, 62));
    count(readMem1(c, address, 63));
    count(readMem1(c, address, 53));
    r.programName = text(count(readMem8(c, address, 496)), count(readMem8(c, address, 504)));
    return r;
}

} // namespace

TEST(TcpServer, TheConnectTimeReadReturnsTheDefaultImageAndTheIdentity)
{
    Identity id;
    id.fwMajor = 21;
    id.fwMinor = 3;
    id.modelIndex = 1;
    id.ip = {127, 0, 0, 2};
    id.rs485Id = 9;
    Processor p(id);
    p.setNickName("Hall left");
    p.storeProgram(1, "Speech");
    p.storeProgram(7, "Night");
    // Port 0 lets the system pick a free port, which port() then reports.
    TcpServer server(std::make_shared<Station>(p), "127.0.0.2", 0);
    ASSERT_NE(server.port(), 0);
    auto client = LinkClient::tcp("127.0.0.2", server.port());

    const auto r = connectRead(client, 3);
    EXPECT_EQ(r.mem, model::DefaultProgram);
    EXPECT_EQ(r.identify, (Data{2, 1, 3, id.dsp[0], id.dsp[1], id.dsp[2], 0x46, 1}));
    EXPECT_EQ(r.net, (Data{127, 0, 0, 2, 9, 0, 0, 0}));
    // The nick name comes back padded with spaces to 16 characters.
    EXPECT_EQ(r.nick, "Hall left       ");
    EXPECT_EQ(r.uid, std::string(id.uid.begin(), id.uid.end()));
    EXPECT_EQ(r.system[17 - 16], 1); // delay shown as distance
    EXPECT_EQ(r.programName, "Program default ");
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(r.markers[s] == 85, s == 1 || s == 7) << "slot " << s;
    EXPECT_EQ(r.names[1], "Speech          ");
    EXPECT_EQ(r.names[7], "Night           ");
    // 3 frames before the image, 114 for it, 29 fixed ones after it, and 4 for the two stored
    // names (slots 1 and 7, two reads each).
    EXPECT_EQ(r.frames, 3 + 114 + 29 + 4);
    EXPECT_EQ(server.log().size(), static_cast<std::size_t>(r.frames));
}

TEST(TcpServer, AWriteFollowedByAReadReturnsTheWrittenBytes)
{
    TcpServer server(std::make_shared<Station>(), "127.0.0.2", 0);
    auto client = LinkClient::tcp("127.0.0.2", server.port());
    ask(client, 0, CmdWriteMem4, {0, 32, 'D', 'e', 's', 'k'});
    // The value goes in data byte 4, the same place readMem1 reads it back from; address 36
    // follows the four bytes written at 32.
    ask(client, 0, CmdWriteMem1, {0, 36, 0, 0, '2'});
    EXPECT_EQ(text(readMem8(client, 0, 32), readMem8(client, 0, 40)).substr(0, 5), "Desk2");
    // The station's own memory must hold the same five bytes, not just the replies.
    EXPECT_EQ(server.station().memory(32, 5), (std::vector<std::uint8_t>{'D', 'e', 's', 'k', '2'}));
}

TEST(TcpServer, SeveralProcessorsShareOnePortEachOnItsOwnAddress)
{
    auto servers = startTcpProcessors(3);
    ASSERT_EQ(servers.size(), 3u);
    for (std::size_t k = 0; k < servers.size(); ++k) {
        EXPECT_EQ(servers[k]->port(), servers[0]->port());
        auto client = LinkClient::tcp(servers[k]->address(), servers[k]->port());
        // Processor k answers at address k. Data byte 3 is the last IP octet in the layout the
        // first test checks, so the three servers report .2, .3 and .4.
        EXPECT_EQ(ask(client, std::uint8_t(k), CmdReadNet)[3], 2 + k); // each reports its own IP
        ask(client, std::uint8_t(k), CmdPhantom, {0, 0, 0, 0, 0, 0, 0, 1});
    }
    for (auto& s : servers) {
        EXPECT_EQ(s->station().memory(64 + 430, 1)[0], 1);
        // Each log holds two frames, the ReadNet and the phantom write, so no processor logs
        // frames sent to another's address.
        EXPECT_EQ(s->log().size(), 2u);
    }
}

TEST(TcpServer, AnswersSeveralConnectionsAndFramesSplitAcrossWrites)
{
    TcpServer server(std::make_shared<Station>(), "127.0.0.2", 0);
    auto a = LinkClient::tcp("127.0.0.2", server.port());
    auto b = LinkClient::tcp("127.0.0.2", server.port());
    EXPECT_EQ(ask(a, 0, CmdProbe, {0, 1})[0], 0x46);
    // A stray byte, then a frame in two pieces: the frame is still answered.
    const auto f = makeFrame(0, CmdIdentify);
    // The stray 0x55 is followed by the frame's first five bytes; no reply may come while the
    // frame is incomplete.
    ASSERT_TRUE(b.sendBytes({0x55, f[0], f[1], f[2], f[3], f[4]}));
    EXPECT_TRUE(b.receive(13, 50).empty());
    ASSERT_TRUE(b.sendBytes(std::vector<std::uint8_t>(f.begin() + 5, f.end())));
    // Once the last eight bytes arrive, the frame is answered; reply byte 10 is identify data byte
    // 6, the value the first test also expects there.
    const auto reply = b.receive(13, 1000);
    ASSERT_EQ(reply.size(), 13u);
    EXPECT_EQ(reply[10], 0x46);
    EXPECT_EQ(ask(a, 0, CmdProbe, {0, 1})[0], 0x46); // the first connection still works
}

// The address is checked before any socket exists, so these never reach the
// network; only unroutable or non-numeric forms are used all the same.
TEST(TcpServer, RefusesAddressesOutsideLoopback)
{
    // Each form must be refused with std::invalid_argument, both by loopbackOctets alone and by
    // the constructor.
    for (const char* address : {"0.0.0.0", "255.255.255.255", "localhost", "::1"}) {
        EXPECT_THROW(loopbackOctets(address), std::invalid_argument) << address;
        EXPECT_THROW(TcpServer(std::make_shared<Station>(), address, 0), std::invalid_argument) << address;
    }
}

TEST(TcpServer, WritesTheLogFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("frames.log").toStdString();
    {
        // The server lives in its own scope so it is destroyed, and the log has its chance to be
        // written out, before the file is read.
        TcpServer server(std::make_shared<Station>(), "127.0.0.2", 0, std::make_shared<FrameLog>(path));
        auto client = LinkClient::tcp("127.0.0.2", server.port());
        ask(client, 4, CmdProbe, {0, 1});
    }
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The line must hold the frame received for address 4 followed by the start of the reply to
    // it.
    EXPECT_NE(line.find("rx F0 46 04 00 00 01 00 00 00 00 00 00 F7 tx F0 46 04 00 46 01"), std::string::npos)
        << line;
}
