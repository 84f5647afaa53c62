// The network scan of a whole /24 of loopback addresses with two processors
// answering. Every host is tried at once, so the scan phase takes about one
// connect timeout (300 ms), not one per host; the window's scan adds only the
// probes of the hosts that answered.
#include "TcpServer.h"
#include "comm/Settings.h"
#include "comm/TCPLib.h"
#include "link/windows/FrmScan.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ScanTimeoutMs = 300; // what the window passes to TcpScan

struct Processors {
    Processors()
    {
        first = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.0.60", 0);
        second =
            std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.0.200", first->port());
        comm::CommSettings().tcpPort = first->port();
        comm::CommSettings().localAddresses = [] { return QStringList{"127.0.0.50"}; };
    }
    std::unique_ptr<sim::TcpServer> first, second;
};

QStringList WholeRange()
{
    QStringList hosts;
    for (int host = 1; host <= 254; ++host)
        hosts << QStringLiteral("127.0.0.%1").arg(host);
    return hosts;
}

void BM_ScanPhase(benchmark::State& state)
{
    Processors processors;
    comm::TCPLib tcp;
    tcp.TcpInit(65, 13, 320);
    const QStringList hosts = WholeRange();
    int found = 0;
    QObject::connect(&tcp, &comm::TCPLib::ScanResponse, [&](const QStringList& h) { found = h.size(); });
    for (auto _ : state)
        tcp.TcpScan(hosts, 1001, ScanTimeoutMs, true);
    state.counters["hosts_found"] = found;
    state.counters["limit_ms"] = 2 * ScanTimeoutMs;
}
BENCHMARK(BM_ScanPhase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WindowScan(benchmark::State& state)
{
    Processors processors;
    devlink::FrmScan window;
    int listed = 0;
    for (auto _ : state) {
        window.Command1_Click();
        while (!window.Command2[1]->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        listed = window.HostTable()[1].isEmpty() ? 1 : 2;
    }
    state.counters["hosts_listed"] = listed;
}
BENCHMARK(BM_WindowScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
