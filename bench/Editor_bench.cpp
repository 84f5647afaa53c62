// The channel editor window's costs as a user meets them, measured only
// through the editor's own entry points (opening and closing a slot's editor,
// and its page control), so that they hold whatever its controls are made of:
// - opening: the first open of a slot's editor (every control made and filled
//   from the image, shown and painted), a reopen of the kept window, and a
//   page switch (the Inputs page and an output page brought to the front with
//   the page control, and painted). Goal: a reopen and a page switch each
//   within half of a first open. The goal's ratios come from rounds that time
//   a first open, the switches and a reopen one right after the other, so
//   that a slow moment of the machine weighs on both sides of each ratio;
// - memory: resident memory added by one more open editor (goal: 15 MB);
// - idle: an editor connected to velmora-sim in another process over
//   loopback TCP, left for 10 s on its Inputs page with its meters polled, as
//   a fraction of one core (goal: 2 %).
// Run inside the test namespace with the offscreen platform:
//   QT_QPA_PLATFORM=offscreen scripts/netns.sh build-rel/bench/bench_Editor_bench
// or let scripts/editor-goals.py run it a few times and print the goals.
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
#include "seams/Seams.h"

#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// The pages a switch brings to the front in turn: Inputs and an output page.
constexpr int InputsPage = 0;
constexpr int OutputPage = 3;

double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return Seconds(CLOCK_MONOTONIC);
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

// Opens the slot's editor as the device panel's Edit does.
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

// Brings `page` to the front as a user's pick on the page control does, and
// lets it paint.
void ShowPage(editor::FrmCtrl* w, int page)
{
    w->SSTab1->setCurrentIndex(page);
    Settle();
}

// Opens the slot's editor (first or again) and lets it paint: the wall time.
double TimedOpen(int slot)
{
    const double t = WallSeconds();
    Open(slot);
    Settle();
    return WallSeconds() - t;
}

double TimedPage(editor::FrmCtrl* w, int page)
{
    const double t = WallSeconds();
    ShowPage(w, page);
    return WallSeconds() - t;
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
}
BENCHMARK(FirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

void Reopen(benchmark::State& state)
{
    AddOfflineDevice(2);
    Open(2);
    Settle();
    double load = 0, paint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Close(2);
        Settle();
        state.ResumeTiming();
        const double t0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        Open(2);
        const double t1 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        Settle();
        load += t1 - t0;
        paint += Seconds(CLOCK_THREAD_CPUTIME_ID) - t1;
    }
    Close(2);
    // Where a reopen's own CPU goes: filling and showing, then painting.
    state.counters["load_ms"] = 1e3 * load / double(state.iterations());
    state.counters["paint_ms"] = 1e3 * paint / double(state.iterations());
}
BENCHMARK(Reopen)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

// The Inputs page and an output page in turn, in an editor that has shown
// both before.
void PageSwitch(benchmark::State& state)
{
    AddOfflineDevice(4);
    Open(4);
    editor::FrmCtrl* w = editor::DevWindow(4);
    Settle();
    int turn = 0;
    for (auto _ : state)
        ShowPage(w, turn++ % 2 == 0 ? InputsPage : OutputPage);
    Close(4);
}
BENCHMARK(PageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

// The opening goal's ratios. Each round opens a slot's editor for the first
// time, switches to the Inputs page and to an output page (each shown for the
// first time in that window), does so once more, then closes and reopens the
// window. The figures are the medians of the rounds' ratios: a reopen, and
// the slower of a page's first and later switches, against the first open.
void OpeningRatios(benchmark::State& state)
{
    constexpr int slot = 5;
    AddOfflineDevice(slot);
    std::vector<double> reopen, firstSwitch, laterSwitch;
    for (auto _ : state) {
        const double first = TimedOpen(slot);
        editor::FrmCtrl* w = editor::DevWindow(slot);
        if (!w || !w->isOpen()) {
            state.SkipWithError("load failed");
            break;
        }
        const double newPages = (TimedPage(w, InputsPage) + TimedPage(w, OutputPage)) / 2;
        const double seenPages = (TimedPage(w, InputsPage) + TimedPage(w, OutputPage)) / 2;
        Close(slot);
        Settle();
        const double again = TimedOpen(slot);
        Close(slot);
        Settle();
        delete w;
        reopen.push_back(again / first);
        firstSwitch.push_back(newPages / first);
        laterSwitch.push_back(seenPages / first);
    }
    state.counters["reopen_vs_open"] = Median(reopen);
    state.counters["first_switch_vs_open"] = Median(firstSwitch);
    state.counters["later_switch_vs_open"] = Median(laterSwitch);
    state.counters["switch_vs_open"] = std::max(Median(firstSwitch), Median(laterSwitch));
}
BENCHMARK(OpeningRatios)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

void MemoryPerEditor(benchmark::State& state)
{
    constexpr int Editors = 8;
    static int nextSlot = 10; // every repetition opens editors of slots not used before
    for (auto _ : state) {
        Settle();
        const long before = ResidentKiB();
        int opened = 0;
        for (; opened < Editors && nextSlot < 30; ++opened, ++nextSlot) {
            AddOfflineDevice(nextSlot);
            Open(nextSlot);
            Settle();
        }
        if (opened == 0) {
            state.SkipWithError("no free slot left");
            break;
        }
        const double perEditorKiB = double(ResidentKiB() - before) / opened;
        // The goal is in megabytes of 1,000,000 bytes.
        state.counters["MB_per_editor"] = perEditorKiB * 1024.0 / 1e6;
    }
}
BENCHMARK(MemoryPerEditor)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int ConnectedSlot = 30;

bench_support::SimProcess& Processor()
{
    static bench_support::SimProcess sim({"--tcp", "127.0.6.100:0"});
    return sim;
}

// The processor connected in its slot and its editor opened afresh, so that
// it is the current editor and its poll runs.
editor::FrmCtrl* ConnectedEditor()
{
    if (model::DeviceTable[ConnectedSlot].State != 1) {
        comm::CommSettings().tcpPort = Processor().port();
        model::CurConnType = model::ConnTcp;
        model::CurIP = {127, 0, 6, 100};
        devlink::AddDeviceRecord(ConnectedSlot);
        devlink::ConnectDevice(ConnectedSlot);
        if (model::DeviceTable[ConnectedSlot].State != 1)
            return nullptr;
    }
    if (editor::FrmCtrl* w = editor::DevWindow(ConnectedSlot); w && w->isOpen())
        Close(ConnectedSlot);
    return Open(ConnectedSlot) ? editor::DevWindow(ConnectedSlot) : nullptr;
}

// Runs the event loop for `ms` milliseconds.
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void IdleWithMeters(benchmark::State& state)
{
    editor::FrmCtrl* w = ConnectedEditor();
    if (!w) {
        state.SkipWithError("no processor");
        return;
    }
    ShowPage(w, InputsPage);
    // The editor polls first 2 s after it opens, then every 100 ms; the
    // figure starts once the meters run and the page change has painted.
    Idle(3000);
    for (auto _ : state) {
        const double c0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), t0 = WallSeconds();
        Idle(10000);
        state.counters["core_share"] = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - c0) / (WallSeconds() - t0);
    }
    Close(ConnectedSlot);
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
