// Connection numbers, failures of connect and exchange, local addresses and
// the scan of a host range.
#include "CommTestSupport.h"
#include "ScriptedPeer.h"
#include "comm/TCPLib.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace testing_support;

namespace {

// Counts the entries in /proc/self/fd; the descriptor the iteration holds is counted on every
// call, so two counts can be compared.
int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Up to ten seconds: the peers' threads close their ends late on a loaded
// machine, and the wait ends as soon as the condition holds.
bool WaitUntil(const std::function<bool()>& condition)
{
    // The condition is checked once more after the loop, so the result reflects the last state
    // even when the loop runs out.
    for (int i = 0; i < 1000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

} // namespace

// TcpInit's first argument 65 gives connection numbers 0 to 64, as the next test shows; SetUp
// re-initialises for every test.
class TcpLibTest : public CommFixture {
protected:
    void SetUp() override
    {
        CommFixture::SetUp();
        ASSERT_EQ(tcp.TcpInit(65, 13, 320), 0);
    }
    comm::TCPLib tcp;
};

TEST_F(TcpLibTest, ConnectionNumbersAreSlotsZeroTo64)
{
    auto peer = ScriptedPeer::Tcp("127.0.2.30", [](const Frame13& r, int) { return EchoPlusOne(r); });
    ASSERT_TRUE(peer->valid());
    // The connect reaches the peer through this setting, which holds the peer's port.
    comm::CommSettings().tcpPort = peer->port();
    // Both ends of the range must connect.
    for (int connection : {0, 64}) {
        EXPECT_FALSE(tcp.TcpIsConnected(connection));
        EXPECT_EQ(tcp.TcpConnect(connection, "127.0.2.30", 1001, 200), 0);
        EXPECT_TRUE(tcp.TcpIsConnected(connection));
    }
    // 65 and -1 lie just outside the range and must fail without touching a slot.
    EXPECT_NE(tcp.TcpConnect(65, "127.0.2.30", 1001, 200), 0);
    EXPECT_NE(tcp.TcpConnect(-1, "127.0.2.30", 1001, 200), 0);
    EXPECT_FALSE(tcp.TcpIsConnected(65));

    tcp.TcpDisconnect(0);
    EXPECT_FALSE(tcp.TcpIsConnected(0));
    Frame13 frame{0xF0, 0x46, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
    // Slot 0 fails after its disconnect while slot 64 still exchanges, so a disconnect affects
    // only its own number.
    EXPECT_NE(tcp.TcpSendReceive(0, frame, 200, true, false), 0); // not connected
    EXPECT_EQ(tcp.TcpSendReceive(64, frame, 1000, true, false), 0);
}

TEST_F(TcpLibTest, ConnectFailsOnNoListenerOrABadAddress)
{
    auto peer = ScriptedPeer::Tcp("127.0.2.31", {});
    ASSERT_TRUE(peer->valid());
    comm::CommSettings().tcpPort = peer->port();
    // No listener at .32, then an empty text, three parts, an octet above 255, a host name and a
    // trailing space; each must fail.
    for (const char* address : {"127.0.2.32", "", "127.0.2", "127.0.2.300", "localhost", "127.0.2.31 "})
        EXPECT_NE(tcp.TcpConnect(3, address, 1001, 200), 0) << address;
    EXPECT_FALSE(tcp.TcpIsConnected(3));
}

TEST_F(TcpLibTest, NothingWorksBeforeInit)
{
    // Without TcpInit, connect and exchange both fail and no slot reads connected.
    comm::TCPLib fresh;
    Frame13 frame{};
    EXPECT_NE(fresh.TcpConnect(0, "127.0.2.33", 1001, 200), 0);
    EXPECT_NE(fresh.TcpSendReceive(0, frame, 100, true, false), 0);
    EXPECT_FALSE(fresh.TcpIsConnected(0));
}

TEST_F(TcpLibTest, APeerThatHangsUpFailsTheExchangeAndTheNumberReadsClosed)
{
    auto peer = ScriptedPeer::Tcp("127.0.2.34", [](const Frame13& r, int) { return EchoPlusOne(r); });
    ASSERT_TRUE(peer->valid());
    comm::CommSettings().tcpPort = peer->port();
    ASSERT_EQ(tcp.TcpConnect(9, "127.0.2.34", 1001, 200), 0);
    // Destroying the peer closes its end of the connection before the exchange is tried.
    peer.reset();
    Frame13 frame{0xF0, 0x46, 9, 0x39, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
    EXPECT_NE(tcp.TcpSendReceive(9, frame, 500, true, false), 0);
    EXPECT_FALSE(tcp.TcpIsConnected(9));
}

TEST_F(TcpLibTest, LocalAddressesComeFromTheSettingWhenSet)
{
    // The setting holds a function; while it is set, TcpLocalAddresses returns its list as given.
    comm::CommSettings().localAddresses = [] { return QStringList{"127.0.0.50"}; };
    EXPECT_EQ(tcp.TcpLocalAddresses(), QStringList{"127.0.0.50"});
    // Resetting the settings clears the function, so the machine's own addresses are used.
    comm::CommSettings() = {};
    // Inside the test namespace the machine has only its loopback.
    EXPECT_TRUE(tcp.TcpLocalAddresses().contains("127.0.0.1"));
}

TEST_F(TcpLibTest, TheEnvironmentCanHandTheLayerItsLocalAddresses)
{
    qputenv("VELMORA_LOCAL_ADDRESSES", "127.0.0.10,127.0.0.11");
    comm::ApplyEnvironmentSettings();
    // The variable is read only when ApplyEnvironmentSettings runs, so unsetting it at once keeps
    // the addresses already applied.
    qunsetenv("VELMORA_LOCAL_ADDRESSES");
    EXPECT_EQ(tcp.TcpLocalAddresses(), (QStringList{"127.0.0.10", "127.0.0.11"}));
    comm::CommSettings() = {};
    // With the variable unset, the function leaves localAddresses empty.
    comm::ApplyEnvironmentSettings(); // unset: the machine's own addresses
    EXPECT_FALSE(comm::CommSettings().localAddresses);
}

class TcpScanTest : public TcpLibTest {
protected:
    // Peers on 127.0.2.<host> that share one port, as processors do.
    void listenOn(std::initializer_list<int> hosts)
    {
        // The first peer's port is passed to each later one; if a host cannot bind it, the loop
        // stops and, up to 20 times, the whole set is rebuilt.
        for (int attempt = 0; attempt < 20 && peers.size() != hosts.size(); ++attempt) {
            peers.clear();
            int port = 0;
            for (int host : hosts) {
                auto peer = ScriptedPeer::Tcp(QStringLiteral("127.0.2.%1").arg(host), {}, port);
                if (!peer->valid())
                    break;
                port = peer->port();
                peers.push_back(std::move(peer));
            }
        }
        // After 20 failed attempts the test stops here.
        ASSERT_EQ(peers.size(), hosts.size());
        comm::CommSettings().tcpPort = peers.front()->port();
    }

    static QStringList Range(int from, int to)
    {
        QStringList hosts;
        for (int host = from; host <= to; ++host)
            hosts << QStringLiteral("127.0.2.%1").arg(host);
        return hosts;
    }

    QStringList scan(const QStringList& hosts)
    {
        // The "never" marker tells a missing signal apart from an empty result.
        QStringList found{"never"};
        auto connection = QObject::connect(&tcp, &comm::TCPLib::ScanResponse,
                                           [&](const QStringList& hostFound) { found = hostFound; });
        // With the last argument true the scan waits, so ScanResponse arrives before TcpScan
        // returns and the handler can be disconnected right after.
        tcp.TcpScan(hosts, 1001, 300, true);
        QObject::disconnect(connection);
        return found;
    }

    std::vector<std::unique_ptr<ScriptedPeer>> peers;
};

TEST_F(TcpScanTest, FindsTheListeningHostsInListOrder)
{
    listenOn({12, 10, 13});
    const int before = OpenDescriptors();
    // The peers start on 12, 10 and 13, yet the result follows the scanned list's order.
    EXPECT_EQ(scan(Range(1, 40)), (QStringList{"127.0.2.10", "127.0.2.12", "127.0.2.13"}));
    // Every probe is closed again: the peers see their ends close and close
    // theirs, so the process comes back to where it was.
    EXPECT_TRUE(WaitUntil([&] { return OpenDescriptors() == before; }));
    for (const auto& peer : peers)
        EXPECT_TRUE(peer->received().empty()); // a probe only connects
}

TEST_F(TcpScanTest, NoAnswerIsReportedAsOneEmptyText)
{
    listenOn({20});
    // No answer gives one empty text, not an empty list; an empty host list does too, and an
    // unparsable entry is skipped without hiding the valid one.
    EXPECT_EQ(scan(Range(21, 30)), QStringList{""});
    EXPECT_EQ(scan({}), QStringList{""});
    EXPECT_EQ(scan({"not an address", "127.0.2.20"}), QStringList{"127.0.2.20"});
}

TEST_F(TcpScanTest, AHostThatNeverCompletesTheConnectIsLeftOut)
{
    listenOn({40});
    // A listener whose queue is full drops further connection requests: the
    // probe's connect neither succeeds nor fails until the scan gives up.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(comm::CommSettings().tcpPort));
    inet_pton(AF_INET, "127.0.2.41", &sa.sin_addr);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    // A backlog of 0 makes the queue fill after very few requests.
    ASSERT_EQ(listen(silent, 0), 0);
    std::vector<int> fillers;
    // Non-blocking connects fill the queue; their results are ignored because they may still be in
    // progress.
    for (int k = 0; k < 3; ++k) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    }
    // .39 and .42 have no listener and .41 never completes, so only .40 is reported.
    EXPECT_EQ(scan(Range(39, 42)), QStringList{"127.0.2.40"});
    for (int fd : fillers)
        close(fd);
    close(silent);
}

TEST_F(TcpScanTest, MoreHostsThanTheScanWidthAreScannedInTurns)
{
    listenOn({5, 200});
    // Re-initialising with 16 makes 254 hosts take several turns of 16.
    ASSERT_EQ(tcp.TcpInit(65, 13, 16), 0);
    EXPECT_EQ(scan(Range(1, 254)), (QStringList{"127.0.2.5", "127.0.2.200"}));
}

TEST_F(TcpScanTest, WithoutWaitingTheAnswerArrivesAsAnEventAfterTheCall)
{
    listenOn({7});
    QStringList found;
    int events = 0;
    QObject::connect(&tcp, &comm::TCPLib::ScanResponse, [&](const QStringList& hostFound) {
        found = hostFound;
        ++events;
    });
    // Without waiting, TcpScan returns 0 at once and no signal has arrived yet.
    EXPECT_EQ(tcp.TcpScan(Range(6, 8), 1001, 300, false), 0);
    EXPECT_EQ(events, 0);
    // The answer is delivered only when the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(found, QStringList{"127.0.2.7"});
}
