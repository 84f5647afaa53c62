// The whole connect of one processor (probe, 116 reads of the caller, and the
// connect-time read with all ten program slots stored: 166 exchanges) against
// velmora-sim running in another process:
//   - over loopback TCP, against a minimal client that opens a connection and
//     makes the same 166 exchanges (target: the connect within 1.2x of it);
//   - over a pseudo-terminal paced at 57600 baud, against the wire time of
//     26 bytes x 10 bits per exchange (target: within 1.1x; counter wire_ratio).
// The connect's 50 ms settling pause is not waited: it is not link time.
// Build without sanitizers and run inside the test namespace:
//   scripts/netns.sh build-bench/bench/bench_Connect_bench --benchmark_repetitions=5
#include "LinkClient.h"
#include "SimProcess.h"
#include "comm/Settings.h"
#include "link/CommandData.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "seams/Seams.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench_support::PacedLine;
using bench_support::SimProcess;

constexpr const char* Address = "127.0.0.2";
const std::string AllStored = "0:P0,1:P1,2:P2,3:P3,4:P4,5:P5,6:X0,7:X1,8:X2,9:X3";

// The editor's state for one device in slot 0 of a project of the given type.
void PrepareEditor(int16_t connType)
{
    model::ResetAllState();
    ui::SetPauseHandler([](int) {});
    ui::SetMessageHandler([](const ui::Message&) { return ui::MsgAnswer::Ok; });
    model::CurConnType = connType;
    model::CurIP = {127, 0, 0, 2};
    model::InitCfg.ComPort = 1;
    devlink::AddDeviceRecord(0);
}

void ConnectLoop(benchmark::State& state, double wireSecondsPerConnect)
{
    double seconds = 0;
    for (auto _ : state) {
        model::DeviceTable[0].State = 0;
        const auto start = std::chrono::steady_clock::now();
        devlink::ConnectDevice(0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (model::DeviceTable[0].State != 1) {
            state.SkipWithError("connect failed");
            return;
        }
    }
    state.counters["exchanges"] = 166;
    if (wireSecondsPerConnect > 0)
        state.counters["wire_ratio"] = seconds / double(state.iterations()) / wireSecondsPerConnect;
}

// The 166 requests of a connect of slot 0 with every program slot stored.
std::vector<sim::Frame> ConnectFrames()
{
    using namespace devlink;
    std::vector<Request> r{ProbeRequest(true), ReadDevNameRequest(0), ReadDevNameRequest(8)};
    for (int a = 0; a < 912; a += 8)
        r.push_back(ReadMem8Request(64 + a));
    for (Request q : {IdentifyRequest(false), ReadMem8Request(984), ReadMem8Request(32), ReadMem8Request(40),
                      ReadMacRequest(), ReadUidRequest(0), ReadUidRequest(1), ReadMem1Request(28),
                      ReadMem8Request(16), ReadMem8Request(24), ReadNetRequest(), ReadMem1Request(49)})
        r.push_back(q);
    for (int p = 0; p < 10; ++p)
        r.push_back(ReadMem1Request(1024 + 912 * p + 463));
    for (int p = 0; p < 10; ++p) {
        r.push_back(ReadMem8Request(1024 + 912 * p + 432));
        r.push_back(ReadMem8Request(1024 + 912 * p + 440));
    }
    for (Request q : {PlainRequest(CmdReadRunState), ReadMem8Request(54), ReadMem1Request(62),
                      ReadMem1Request(63), ReadMem1Request(53), ReadMem8Request(496), ReadMem8Request(504)})
        r.push_back(q);
    std::vector<sim::Frame> frames;
    for (const Request& q : r)
        frames.push_back(sim::makeFrame(0, q.Cmd, q.Data));
    return frames;
}

void BM_ConnectTcp(benchmark::State& state)
{
    SimProcess sim({"--tcp", std::string(Address) + ":0", "--stored", AllStored});
    PrepareEditor(model::ConnTcp);
    comm::CommSettings().tcpPort = sim.port();
    ConnectLoop(state, 0);
    model::ResetAllState();
}
BENCHMARK(BM_ConnectTcp)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MinimalClientTcp(benchmark::State& state)
{
    SimProcess sim({"--tcp", std::string(Address) + ":0", "--stored", AllStored});
    const std::vector<sim::Frame> frames = ConnectFrames();
    for (auto _ : state) {
        auto client = sim::LinkClient::tcp(Address, sim.port());
        for (const sim::Frame& f : frames)
            if (!client.exchange(f, 3000)) {
                state.SkipWithError("no reply");
                return;
            }
    }
    state.counters["exchanges"] = double(frames.size());
}
BENCHMARK(BM_MinimalClientTcp)->UseRealTime()->Unit(benchmark::kMillisecond);

const double WireSecondsPerConnect = 166 * 26 * 10 / 57600.0;

void BM_ConnectPacedPty(benchmark::State& state)
{
    PacedLine line({"--stored", AllStored});
    PrepareEditor(model::ConnUsb);
    comm::CommSettings().dataFolder = QString::fromStdString(line.folder);
    ConnectLoop(state, WireSecondsPerConnect);
    model::ResetAllState();
}
BENCHMARK(BM_ConnectPacedPty)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same frames from a minimal client, for what the paced simulator itself costs.
void BM_MinimalClientPacedPty(benchmark::State& state)
{
    PacedLine line({"--stored", AllStored});
    const std::vector<sim::Frame> frames = ConnectFrames();
    auto client = sim::LinkClient::serial(line.link());
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (sim::Frame f : frames) {
            f[4] = f[3] == 0 ? 0 : f[4]; // the serial probe carries no data
            if (!client.exchange(f, 3000)) {
                state.SkipWithError("no reply");
                return;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["wire_ratio"] = seconds / double(state.iterations()) / WireSecondsPerConnect;
}
BENCHMARK(BM_MinimalClientPacedPty)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
