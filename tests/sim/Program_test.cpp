// The velmora-sim program: its command line, "ready", the clean end on
// SIGTERM, the refusal of addresses outside loopback, the log file.
#include "LinkClient.h"
#include "Options.h"
#include "Simulator.h"
#include "link/Commands.h"
#include "link/DataFiles.h"
#include "link/DeviceTableFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sim;
using namespace devlink;

namespace {

QString simProgram()
{
    // The test program lives in build/tests/, the simulator in build/.
    return QCoreApplication::applicationDirPath() + "/../velmora-sim";
}

// Starts velmora-sim and waits for its "ready" line.
bool startSim(QProcess& p, const QStringList& args)
{
    p.start(simProgram(), args);
    // Each wait is capped at 10 s, so a simulator that hangs or never prints makes this return
    // false instead of blocking.
    if (!p.waitForStarted(10000))
        return false;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(10000))
            return false;
    // The first line on stdout must be exactly "ready" after trimming.
    return p.readLine().trimmed() == "ready";
}

// The port of a processor started on `address` with port 0: the program names
// it on its error channel.
std::uint16_t portOf(QProcess& p, const QString& address)
{
    QString banner;
    // Reads the error channel up to 100 times, waiting 50 ms between reads, until "address:"
    // appears.
    for (int k = 0; k < 100 && !banner.contains(address + ':'); ++k) {
        banner += QString::fromLocal8Bit(p.readAllStandardError());
        if (!banner.contains(address + ':'))
            p.waitForReadyRead(50);
    }
    const auto at = banner.indexOf(address + ':');
    if (at < 0)
        return 0;
    return static_cast<std::uint16_t>(banner.mid(at + address.size() + 1).section('\n', 0, 0).toUInt());
}

bool endsCleanly(QProcess& p)
{
    // terminate() sends SIGTERM on Unix. A clean end is a normal exit with code 0 within 10 s.
    p.terminate();
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Memory of slot p's program from `offset` on.
std::string slotBytes(LinkClient& client, int p, int offset, int count)
{
    std::string bytes;
    for (int k = 0; k < count; k += 8) {
        // Slot p's program starts at 1024 + 912 * p. Reads go eight bytes at a time, so a count of
        // 1 still reads 8 bytes, and substr cuts off the extra ones.
        const int at = 1024 + 912 * p + offset + k;
        const auto reply =
            client.exchange(makeFrame(0, CmdReadMem8, {std::uint8_t(at >> 8), std::uint8_t(at), 8}));
        // Any unanswered read makes the whole result empty.
        if (!reply)
            return {};
        bytes.append(reply->begin() + 4, reply->begin() + 12);
    }
    return bytes.substr(0, count);
}

} // namespace

TEST(Options, ParsesACommandLine)
{
    // --tcp and --nick can repeat, --stored takes a comma-separated list of P:NAME, and --pace is
    // a flag.
    const auto r =
        parseOptions({"--tcp", "127.0.0.2:1001", "--tcp", "127.0.0.3:0", "--stored", "0:Live,7:Extra B",
                      "--nick", "Stage", "--pace", "--fault", "silent@4", "--log", "f.log"});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.tcp.size(), 2u);
    EXPECT_EQ(r.options.tcp[1], (std::pair<std::string, std::uint16_t>{"127.0.0.3", 0}));
    EXPECT_EQ(r.options.stored, (std::vector<std::pair<int, std::string>>{{0, "Live"}, {7, "Extra B"}}));
    EXPECT_EQ(r.options.nicks, std::vector<std::string>{"Stage"});
    EXPECT_TRUE(r.options.pace);
    EXPECT_EQ(r.options.faults.size(), 1u);
    EXPECT_EQ(r.options.logPath, "f.log");

    const auto bus = parseOptions(
        {"--pty", "ports/COM2", "--id", "3", "--id", "64", "--memory", "three.mem", "--memory", "64.mem"});
    ASSERT_EQ(bus.error, "");
    EXPECT_EQ(bus.options.ids, (std::vector<std::uint8_t>{3, 64}));
    EXPECT_EQ(bus.options.memoryFiles, (std::vector<std::string>{"three.mem", "64.mem"}));
}

TEST(Options, RejectsBadCommandLinesWithAReason)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "give either --tcp or --pty"},
        {{"--tcp", "0.0.0.0:1001"}, "only listens on loopback addresses"},
        {{"--tcp", "127.0.0.2"}, "--tcp wants ADDR:PORT"},
        {{"--tcp", "127.0.0.2:70000"}, "--tcp wants ADDR:PORT"},
        {{"--tcp", "127.0.0.2:1", "--pty", "x"}, "give either --tcp or --pty"},
        {{"--tcp", "127.0.0.2:1", "--id", "3"}, "--id belongs to --pty"},
        {{"--pty", "x", "--id", "0"}, "--id wants a number"},
        {{"--pty", "x", "--stored", "10:Too far"}, "--stored wants P:NAME"},
        {{"--pty", "x", "--stored", "1:Seventeen chars!!"}, "longer than 16"},
        {{"--pty", "x", "--fault", "sometimes"}, "bad fault rule"},
        {{"--pty", "x", "--speed"}, "unknown option"},
        {{"--pty", "x", "--project", "."}, "--project belongs to --tcp"},
        {{"--pty", "x", "--nick", "Seventeen chars!!"}, "longer than 16"},
        {{"--tcp", "127.0.0.2:1", "--tcp", "127.0.0.3:1", "--memory", "a"}, "one file per processor"},
        {{"--pty", "x", "--id", "2", "--id", "3", "--memory", "a", "--memory", "a"}, "given twice"},
    };
    // The reason only has to appear somewhere in the error text.
    for (const auto& [args, reason] : cases) {
        const auto r = parseOptions(args);
        EXPECT_NE(r.error.find(reason), std::string::npos) << "got \"" << r.error << "\", wanted " << reason;
    }
}

TEST(Program, ListensPrintsReadyAndEndsCleanlyOnSigterm)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    QProcess p;
    ASSERT_TRUE(
        startSim(p, {"--tcp", "127.0.0.4:0", "--stored", "2:Choir", "--nick", "Gallery", "--log", log}))
        << p.readAllStandardError().toStdString();
    // The port was ephemeral: the program names it on its error channel.
    const auto port = portOf(p, "127.0.0.4");
    ASSERT_NE(port, 0);

    auto client = LinkClient::tcp("127.0.0.4", port);
    // The nick lives at address 32. Seven bytes are compared, the length of "Gallery".
    const auto nick = client.exchange(makeFrame(0, CmdReadMem8, {0, 32, 8}));
    ASSERT_TRUE(nick);
    EXPECT_EQ(std::string(nick->begin() + 4, nick->begin() + 11), "Gallery");
    // Byte 463 of slot 2 holds the stored mark 85, which --stored put there. The byte read is
    // reply byte 8, which is data byte 4.
    const int marker = 1024 + 912 * 2 + 463;
    const auto stored =
        client.exchange(makeFrame(0, CmdReadMem1, {std::uint8_t(marker >> 8), std::uint8_t(marker)}));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[8], 85);

    ASSERT_TRUE(endsCleanly(p));
    // The run starts with its own line, then one line per frame.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The two exchanges above give two frame lines after the start line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(QRegularExpression(
                    QString("^start \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 127\\.0\\.0\\.4:%1$").arg(port))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    // A frame line begins with the processor's address and port, then the direction and the hex
    // bytes, here the F0 46 start of the nick read.
    EXPECT_TRUE(lines[1].startsWith(QString("127.0.0.4:%1 rx F0 46").arg(port))) << lines[1].toStdString();
}

TEST(Program, KeepsAStoredProgramInItsMemoryFileAcrossARestart)
{
    QTemporaryDir dir;
    const QString memory = dir.filePath("hall.mem");
    const QStringList args{"--tcp", "127.0.0.4:0", "--stored", "0:Speech", "--memory", memory};
    QProcess first;
    ASSERT_TRUE(startSim(first, args)) << first.readAllStandardError().toStdString();
    {
        // Store a program in slot 0, over the one the command line put there,
        // as the editor does: its name, then the stored mark.
        auto client = LinkClient::tcp("127.0.0.4", portOf(first, "127.0.0.4"));
        // Slot 0 starts at 1024. Its name is 16 bytes at offset 432 and its stored mark is at 463,
        // which is written last.
        const int name = 1024 + 432;
        const char* text = "Late show       ";
        for (int k = 0; k < 16; k += 4)
            ASSERT_TRUE(client.exchange(makeFrame(0, CmdWriteMem4,
                                                  {std::uint8_t((name + k) >> 8), std::uint8_t(name + k),
                                                   std::uint8_t(text[k]), std::uint8_t(text[k + 1]),
                                                   std::uint8_t(text[k + 2]), std::uint8_t(text[k + 3])})));
        const int mark = 1024 + 463;
        ASSERT_TRUE(client.exchange(
            makeFrame(0, CmdWriteMem1, {std::uint8_t(mark >> 8), std::uint8_t(mark), 0, 0, 85})));
    }
    ASSERT_TRUE(endsCleanly(first));
    // After a clean end, the file holds the whole 64 KiB address space.
    EXPECT_EQ(QFileInfo(memory).size(), 65536);

    // The same command line again: the memory file wins over --stored.
    QProcess second;
    ASSERT_TRUE(startSim(second, args)) << second.readAllStandardError().toStdString();
    auto client = LinkClient::tcp("127.0.0.4", portOf(second, "127.0.0.4"));
    // The name and the 0x55 mark written over the link are back, not "Speech".
    EXPECT_EQ(slotBytes(client, 0, 432, 16), "Late show       ");
    EXPECT_EQ(slotBytes(client, 0, 463, 1), "\x55");
    EXPECT_TRUE(endsCleanly(second));
}

TEST(Program, RefusesAMemoryFileItCannotUseAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.mem");
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    const std::vector<std::pair<QString, QString>> cases = {
        {shortFile, "the memory file " + shortFile + " holds 100 bytes, not 65536"},
        {dir.filePath("missing/hall.mem"), "cannot write " + dir.filePath("missing/hall.mem")},
    };
    for (const auto& [path, reason] : cases) {
        QProcess p;
        p.start(simProgram(), {"--tcp", "127.0.0.4:0", "--memory", path});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()); // never "ready"
        const QString error = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    }
    // The short file keeps its 100 bytes, so a refused file is not overwritten.
    EXPECT_EQ(QFileInfo(shortFile).size(), 100);
}

TEST(Program, RefusesAnAddressOutsideLoopback)
{
    QProcess p;
    p.start(simProgram(), {"--tcp", "255.255.255.255:1001"});
    ASSERT_TRUE(p.waitForFinished(10000));
    // A bad command line ends with code 2, unlike the code 1 of an unusable memory file.
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty()); // never "ready"
    EXPECT_TRUE(p.readAllStandardError().contains("only listens on loopback addresses (127.0.0.0/8)"));
}

TEST(Program, RunsAnRs485BusOnAPseudoTerminal)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("COM5");
    QProcess p;
    ASSERT_TRUE(startSim(p, {"--pty", link, "--id", "2", "--id", "5", "--pace", "--fault", "silent:0x39"}))
        << p.readAllStandardError().toStdString();
    auto line = LinkClient::serial(link.toStdString());
    EXPECT_TRUE(line.exchange(makeFrame(5, CmdProbe)));
    // Only IDs 2 and 5 are on the bus, so ID 3 gets no answer within 100 ms.
    EXPECT_FALSE(line.exchange(makeFrame(3, CmdProbe), 100));
    EXPECT_FALSE(line.exchange(makeFrame(2, CmdIdentify), 100)); // the fault given on the command line
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(link)); // the link goes with the simulator
}

TEST(Program, WritesAProjectListingItsTcpProcessors)
{
    QTemporaryDir dir;
    Options o;
    // The options are filled in directly rather than parsed, and the nicks pair with the TCP
    // addresses in order.
    o.tcp = {{"127.0.0.5", 0}, {"127.0.0.6", 0}};
    o.nicks = {"Front", "Back"};
    o.projectFolder = dir.path().toStdString();
    // The Simulator runs in this process. Constructing it starts the TCP processors and writes
    // init.cfg and start.ini into the project folder.
    Simulator simulator(o);

    QFile config(dir.filePath("init.cfg"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(devlink::DecodeInitCfg(config.readAll()).ConnType, model::ConnTcp);
    QFile file(dir.filePath("start.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto table = devlink::DecodeDeviceTable(file.readAll());
    // start.ini lists the TCP processors in order, with their nicks as names, and the entry after
    // them is unused.
    EXPECT_EQ(table.badRecords, 0);
    const char* names[] = {"Front", "Back"};
    for (int k = 0; k < 2; ++k) {
        const auto& e = table.entries[k];
        EXPECT_TRUE(e.Used);
        EXPECT_EQ(e.ConnType, model::ConnTcp);
        EXPECT_EQ(e.IPText, QString("127.0.0.%1").arg(5 + k));
        EXPECT_EQ(e.IP, (std::array<std::uint8_t, 4>{127, 0, 0, std::uint8_t(5 + k)}));
        EXPECT_EQ(e.Name, names[k]);
    }
    EXPECT_FALSE(table.entries[2].Used);
    // Each processor also answers with its own nick name.
    auto client = LinkClient::tcp("127.0.0.6", simulator.tcp()[1]->port());
    const auto nick = client.exchange(makeFrame(1, CmdReadMem8, {0, 32, 8}));
    ASSERT_TRUE(nick);
    EXPECT_EQ(std::string(nick->begin() + 4, nick->begin() + 8), "Back");
}
