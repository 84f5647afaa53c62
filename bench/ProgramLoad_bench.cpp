// A program file loaded through the editor's load button, with the real
// program apply on a real editor window, against velmora-sim in another
// process (about 456 exchanges: the two bracket frames, the apply and the
// three settings the load sends after it):
//   - over loopback TCP, against a minimal client that makes the same
//     exchanges (target: within 1.2x of it);
//   - over a pseudo-terminal paced at 57600 baud, against the wire time of 26
//     bytes x 10 bits per exchange, 4.514 ms (target: within 1.1x; counter
//     wire_ratio), and against the same minimal client on the paced line.
// Build without sanitizers and run inside the test namespace:
//   QT_QPA_PLATFORM=offscreen scripts/netns.sh build-bench/bench/bench_ProgramLoad_bench
#include "ExchangeLoop.h"
#include "LinkClient.h"
#include "SimProcess.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/Registry.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "programs/windows/ProgramButtons.h"
#include "seams/Seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The file every load reads: the image of slot `slot` as it is now.
QString SaveFile(int slot)
{
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("bench%1.VMX").arg(slot));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(model::EncodeImage(model::DevMem[slot]));
    ui::SetFileDialogHandler([path](const ui::FileDialogRequest&) { return path; });
    return path;
}

bool OpenEditor(int slot)
{
    model::EditorOpen[slot] = true;
    model::OpenDevIndex = int16_t(slot);
    return editor::OpenEditor(slot);
}

// A TCP/IP processor at 127.0.6.x, connected in `slot`, its editor open.
bool ConnectTcp(int slot, uint16_t port, int16_t host)
{
    comm::CommSettings().tcpPort = port;
    model::CurConnType = model::ConnTcp;
    model::CurIP = {127, 0, 6, host};
    devlink::AddDeviceRecord(slot);
    devlink::ConnectDevice(slot);
    return model::DeviceTable[slot].State == 1 && OpenEditor(slot);
}

// The frames of one load, as an in-process processor receives them.
std::vector<sim::Frame> LoadFrames()
{
    static const std::vector<sim::Frame> frames = [] {
        sim::TcpServer server(std::make_shared<sim::Station>(), "127.0.6.50", 0);
        if (!ConnectTcp(40, server.port(), 50))
            return std::vector<sim::Frame>{};
        SaveFile(40);
        const std::size_t mark = server.log().size();
        editor::FrmCtrl& w = *editor::DevWindow(40);
        programs::LoadProgramFile(w, editor::ApplyTo(w));
        const auto all = server.log().received();
        return std::vector<sim::Frame>(all.begin() + std::ptrdiff_t(mark), all.end());
    }();
    return frames;
}

// A load through the editor's button; true when the processor got the whole batch.
std::function<bool()> EditorLoad(int slot)
{
    return [slot] {
        editor::FrmCtrl& w = *editor::DevWindow(slot);
        programs::LoadProgramFile(w, editor::ApplyTo(w));
        return model::DeviceTable[slot].State == 1;
    };
}

// The same frames, addressed to `address` (the slot number on TCP/IP, 0 on USB).
std::function<bool()> BareRun(sim::LinkClient& client, std::vector<sim::Frame> frames, uint8_t address)
{
    for (sim::Frame& f : frames)
        f[2] = address;
    return [&client, frames] {
        for (const sim::Frame& f : frames)
            if (!client.exchange(f, 3000))
                return false;
        return true;
    };
}

void EditorTcp(benchmark::State& state)
{
    const std::size_t count = LoadFrames().size();
    bench_support::SimProcess sim({"--tcp", "127.0.6.51:0"});
    if (!ConnectTcp(41, sim.port(), 51)) {
        state.SkipWithError("connect failed");
        return;
    }
    SaveFile(41);
    bench_support::ExchangeLoop(state, EditorLoad(41), count, false);
}
BENCHMARK(EditorTcp)->UseRealTime()->Unit(benchmark::kMillisecond);

void BareTcp(benchmark::State& state)
{
    const std::vector<sim::Frame> frames = LoadFrames();
    bench_support::SimProcess sim({"--tcp", "127.0.6.52:0"});
    auto client = sim::LinkClient::tcp("127.0.6.52", sim.port());
    bench_support::ExchangeLoop(state, BareRun(client, frames, 40), frames.size(), false);
}
BENCHMARK(BareTcp)->UseRealTime()->Unit(benchmark::kMillisecond);

void EditorPacedPty(benchmark::State& state)
{
    const std::size_t count = LoadFrames().size();
    bench_support::PacedLine line;
    comm::CommSettings().dataFolder = QString::fromStdString(line.folder);
    model::CurConnType = model::ConnUsb;
    model::InitCfg.ComPort = 1;
    devlink::AddDeviceRecord(42);
    devlink::ConnectDevice(42);
    if (model::DeviceTable[42].State != 1 || !OpenEditor(42)) {
        state.SkipWithError("connect failed");
        return;
    }
    SaveFile(42);
    bench_support::ExchangeLoop(state, EditorLoad(42), count, true);
}
BENCHMARK(EditorPacedPty)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BarePacedPty(benchmark::State& state)
{
    const std::vector<sim::Frame> frames = LoadFrames();
    bench_support::PacedLine line;
    auto client = sim::LinkClient::serial(line.link());
    bench_support::ExchangeLoop(state, BareRun(client, frames, 0), frames.size(), true);
}
BENCHMARK(BarePacedPty)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    model::ResetAllState();
    ui::SetMessageHandler([](const ui::Message&) { return ui::MsgAnswer::Ok; });
    ui::SetPauseHandler([](int) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
