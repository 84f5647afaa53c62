// The channel editor window's costs:
// - opening: the first open of a slot's editor (create every control and fill
//   it from the image) and a reopen of the kept window, beside creating and
//   showing as many plain QWidgets (goals: first open within 2x the plain
//   figure, reopen within a fifth of the first open);
// - memory: resident memory added by one more open editor (goal: 15 MB);
// - the meter poll: the editor's own CPU per tick against the tick's wall time
//   over loopback TCP to velmora-sim in another process (goal: under 5 %), and
//   an editor left polling for 10 s, as a fraction of one core (goal: 1 %).
// Run inside the test namespace with the offscreen platform:
//   QT_QPA_PLATFORM=offscreen scripts/netns.sh build-bench/bench/bench_Editor_bench
#include "SimProcess.h"
#include "comm/Settings.h"
#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

namespace {

double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A device slot that was never connected: the editor fills from its image
// and sends nothing.
void AddOfflineDevice(int slot)
{
    model::CurConnType = model::ConnTcp;
    model::CurIP = {127, 0, 6, int16_t(1 + slot)};
    devlink::AddDeviceRecord(slot);
}

bool Open(int slot)
{
    model::EditorOpen[slot] = true;
    model::OpenDevIndex = int16_t(slot);
    return editor::OpenEditor(slot);
}

void Close(int slot)
{
    model::EditorOpen[slot] = false;
    model::DevOffline[slot] = true; // closes without the question
    editor::DevWindow(slot)->close();
    model::DevOffline[slot] = false;
}

void Settle()
{
    QCoreApplication::processEvents();
}

int ControlCount()
{
    static const int count = [] {
        AddOfflineDevice(60);
        editor::FrmCtrl* w = editor::EnsureWindow(60);
        return int(w->findChildren<QWidget*>().size());
    }();
    return count;
}

void FirstOpen(benchmark::State& state)
{
    AddOfflineDevice(1);
    for (auto _ : state) {
        if (!Open(1)) {
            state.SkipWithError("load failed");
            break;
        }
        Settle();
        state.PauseTiming();
        Close(1);
        delete editor::DevWindow(1);
        state.ResumeTiming();
    }
    state.counters["widgets"] = ControlCount();
}
BENCHMARK(FirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

void Reopen(benchmark::State& state)
{
    AddOfflineDevice(2);
    Open(2);
    Settle();
    for (auto _ : state) {
        state.PauseTiming();
        Close(2);
        Settle();
        state.ResumeTiming();
        Open(2);
        Settle();
    }
}
BENCHMARK(Reopen)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

void PlainWidgets(benchmark::State& state)
{
    const int count = ControlCount();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1057, 670);
        for (int n = 0; n < count; ++n) {
            auto* w = new QWidget(window.get());
            w->setGeometry((n * 7) % 1000, (n * 13) % 640, 20, 20);
        }
        window->show();
        Settle();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = count;
}
BENCHMARK(PlainWidgets)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

void MemoryPerEditor(benchmark::State& state)
{
    constexpr int Editors = 8;
    for (auto _ : state) {
        Settle();
        const long before = ResidentKiB();
        for (int k = 0; k < Editors; ++k) {
            AddOfflineDevice(10 + k);
            Open(10 + k);
            Settle();
        }
        const long after = ResidentKiB();
        state.counters["MiB_per_editor"] = double(after - before) / 1024.0 / Editors;
        state.counters["editors_per_GiB"] = 1024.0 * 1024.0 / (double(after - before) / Editors);
    }
}
BENCHMARK(MemoryPerEditor)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr const char* Address = "127.0.6.100";

bench_support::SimProcess& Processor()
{
    static bench_support::SimProcess sim({"--tcp", std::string(Address) + ":0"});
    return sim;
}

// A processor connected in slot 30 with its editor open and current.
editor::FrmCtrl* ConnectedEditor()
{
    constexpr int slot = 30;
    if (editor::FrmCtrl* w = editor::DevWindow(slot); w && w->isOpen())
        return w;
    comm::CommSettings().tcpPort = Processor().port();
    model::CurConnType = model::ConnTcp;
    model::CurIP = {127, 0, 6, 100};
    devlink::AddDeviceRecord(slot);
    devlink::ConnectDevice(slot);
    if (model::DeviceTable[slot].State != 1 || !Open(slot))
        return nullptr;
    return editor::DevWindow(slot);
}

void MeterPollTick(benchmark::State& state)
{
    editor::FrmCtrl* w = ConnectedEditor();
    if (!w) {
        state.SkipWithError("no processor");
        return;
    }
    w->SetTab(int(state.range(0)));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), t0 = WallSeconds();
        w->Timer1_Timer(30);
        cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0;
        wall += WallSeconds() - t0;
    }
    state.counters["cpu_us_per_tick"] = 1e6 * cpu / double(state.iterations());
    state.counters["cpu_share_of_tick"] = cpu / wall;
}
BENCHMARK(MeterPollTick)->Arg(0)->Arg(3)->Arg(10)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

void IdleWithMeters(benchmark::State& state)
{
    editor::FrmCtrl* w = ConnectedEditor();
    if (!w) {
        state.SkipWithError("no processor");
        return;
    }
    w->SetTab(0);
    model::CurDev = 30;
    w->Timer1.setInterval(100);
    w->Timer1.start();
    for (auto _ : state) {
        const double c0 = CpuSeconds(), t0 = WallSeconds();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["core_share"] = (CpuSeconds() - c0) / (WallSeconds() - t0);
    }
}
BENCHMARK(IdleWithMeters)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::SetMessageHandler([](const ui::Message&) { return ui::MsgAnswer::Ok; });
    ui::SetPauseHandler([](int) {});
    model::ResetAllState();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
