// Storing a program into a slot (233 exchanges) and sending a whole program
// as one batch, as a file load does (456 exchanges), against velmora-sim in
// another process:
//   - over loopback TCP, against a minimal client that makes the same
//     exchanges (target: within 1.2x of it);
//   - over a pseudo-terminal paced at 57600 baud, against the wire time of 26
//     bytes x 10 bits per exchange (target: within 1.1x; counter wire_ratio).
// Build without sanitizers and run inside the test namespace:
//   scripts/netns.sh build-bench/bench/bench_ProgramStore_bench --benchmark_repetitions=3
#include "ExchangeLoop.h"
#include "LinkClient.h"
#include "SimProcess.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Reset.h"
#include "programs/ProgramFile.h"
#include "programs/ProgramSlots.h"
#include "seams/Seams.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using bench_support::PacedLine;
using bench_support::SimProcess;

constexpr const char* Address = "127.0.0.2";
const programs::SlotRef Slot{programs::SlotKind::Program, 2};

// A program unlike the factory one in slot 0's image.
void FillImage()
{
    for (int i = 0; i < model::DevImage::ProgramSize; ++i)
        model::DevMem[0].Mem[i] = uint8_t((i * 13 + 5) % 253);
}

// The 451 frames standing for the program apply: the program as memory writes,
// then as many parameter frames as the apply sends besides.
std::vector<devlink::Request> ApplyFrames()
{
    const model::DevImage& image = model::DevMem[0];
    std::vector<devlink::Request> frames;
    for (int i = 0; i < model::DevImage::ProgramSize; i += 4)
        frames.push_back(devlink::WriteMem4Request(
            model::DevAddrProgram + i, {image.Mem[i], image.Mem[i + 1], image.Mem[i + 2], image.Mem[i + 3]}));
    for (int k = 0; frames.size() < 451; ++k)
        frames.push_back(devlink::MixPointRequest(image, k % 64));
    return frames;
}

std::vector<devlink::Request> StoreRequests()
{
    return programs::StoreFrames(model::DevMem[0], Slot, "Bench");
}

std::vector<devlink::Request> BatchRequests()
{
    const model::DevImage& image = model::DevMem[0];
    std::vector<devlink::Request> r{devlink::BulkBracketRequest(0)};
    const auto apply = ApplyFrames();
    r.insert(r.end(), apply.begin(), apply.end());
    // The settings a load sends after the apply.
    r.push_back(devlink::AmNomTimesRequest(image));
    r.push_back(devlink::DuckTimesRequest(image));
    r.push_back(devlink::StereoMaskRequest(image));
    r.push_back(devlink::BulkBracketRequest(1));
    return r;
}

// The editor's state for one connected device in slot 0.
void PrepareEditor(int16_t connType)
{
    model::ResetAllState();
    ui::SetMessageHandler([](const ui::Message&) { return ui::MsgAnswer::Ok; });
    model::CurConnType = connType;
    model::DeviceTable[0].Used = true;
    model::DeviceTable[0].State = 1;
    model::DeviceTable[0].IPText = Address;
    model::DevId[0] = 0;
    model::InitCfg.ComPort = 1;
    model::CommEnabled = true;
    model::AutoOffline = true;
    FillImage();
}

bool Store()
{
    return programs::StoreProgram(0, Slot, "Bench") == programs::Outcome::Done;
}

bool Batch()
{
    const auto frames = ApplyFrames();
    return programs::SendProgramBatch(0, nullptr, [&] {
               return programs::SendAll(0, frames) ? params::SetStatus::Sent : params::SetStatus::Failed;
           }) == programs::Outcome::Done;
}

// Times `run` per iteration; with a wire time per run, reports the ratio.

// The same requests from a minimal client over an open line.
std::function<bool()> BareRun(sim::LinkClient& client, const std::vector<devlink::Request>& requests)
{
    return [&client, requests] {
        for (const devlink::Request& q : requests)
            if (!client.exchange(sim::makeFrame(0, q.Cmd, q.Data), 3000))
                return false;
        return true;
    };
}

void EditorTcp(benchmark::State& state, bool batch)
{
    SimProcess sim({"--tcp", std::string(Address) + ":0"});
    PrepareEditor(model::ConnTcp);
    comm::CommSettings().tcpPort = sim.port();
    if (devlink::TcpLink().TcpConnect(0, Address, comm::ProcessorTcpPort, 500) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    bench_support::ExchangeLoop(state, batch ? Batch : Store, batch ? 456 : 233, false);
    model::ResetAllState();
}

void BareTcp(benchmark::State& state, bool batch)
{
    SimProcess sim({"--tcp", std::string(Address) + ":0"});
    PrepareEditor(model::ConnTcp);
    auto client = sim::LinkClient::tcp(Address, sim.port());
    const auto requests = batch ? BatchRequests() : StoreRequests();
    bench_support::ExchangeLoop(state, BareRun(client, requests), requests.size(), false);
}

void EditorPacedPty(benchmark::State& state, bool batch)
{
    PacedLine line;
    PrepareEditor(model::ConnUsb);
    comm::CommSettings().dataFolder = QString::fromStdString(line.folder);
    bench_support::ExchangeLoop(state, batch ? Batch : Store, batch ? 456 : 233, true);
    model::ResetAllState();
}

void BarePacedPty(benchmark::State& state, bool batch)
{
    PacedLine line;
    PrepareEditor(model::ConnUsb);
    auto client = sim::LinkClient::serial(line.link());
    const auto requests = batch ? BatchRequests() : StoreRequests();
    bench_support::ExchangeLoop(state, BareRun(client, requests), requests.size(), true);
}

BENCHMARK_CAPTURE(EditorTcp, Store, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareTcp, Store, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorTcp, LoadBatch, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareTcp, LoadBatch, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorPacedPty, Store, false)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BarePacedPty, Store, false)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(EditorPacedPty, LoadBatch, true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BarePacedPty, LoadBatch, true)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
