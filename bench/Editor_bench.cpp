// The channel editor window's costs:
// - opening: the first open of a slot's editor (create every control and fill
//   it from the image) and a reopen of the kept window, beside creating and
//   showing as many plain QWidgets (goals: first open within 2x the plain
//   figure, reopen within a fifth of the first open); and, to tell the
//   editor's own cost from what Qt's richer controls cost, beside the same
//   window built from stock Qt controls: each control as the Qt class it is
//   made from, with its parent, place, caption and visibility, and none of
//   the editor's behaviour; the goals' ratios themselves are taken from
//   rounds that time a first open, two reopens, a plain and a stock build
//   one right after the other, so that a slow moment of the machine weighs
//   on both sides of each ratio;
// - a page switch: the Inputs page or an output page brought to the front
//   and painted (no goal; a user feels it on every tab);
// - memory: resident memory added by one more open editor (goal: 15 MB);
// - the meter poll: the editor's own CPU per tick against the tick's wall time
//   over loopback TCP to velmora-sim in another process: the tick's CPU less
//   what its round trips alone cost, against their wall time (goal: under
//   5 %), beside the same texts and bars drawn by the simplest Qt widgets in
//   a bare window, and an editor left polling for 10 s, as a fraction of one
//   core (goal: 1 %).
// Run inside the test namespace with the offscreen platform:
//   QT_QPA_PLATFORM=offscreen scripts/netns.sh build-bench/bench/bench_Editor_bench
// or let scripts/editor-goals.py run it a few times and print the goals as
// ratios.
#include "SimProcess.h"
#include "comm/Settings.h"
#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "link/Commands.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "link/ModRxTx.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "seams/Seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <memory>
#include <sys/resource.h>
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

// User CPU time of this thread.
double UserSeconds()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6;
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
    double load = 0, paint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Close(2);
        Settle();
        state.ResumeTiming();
        const double t0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        Open(2);
        const double t1 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        Settle();
        load += t1 - t0;
        paint += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t1;
    }
    // Where a reopen's own CPU goes: filling and showing, then painting.
    state.counters["load_ms"] = 1e3 * load / double(state.iterations());
    state.counters["paint_ms"] = 1e3 * paint / double(state.iterations());
}
BENCHMARK(Reopen)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

// Bringing a page to the front and painting it: the Inputs page and an
// output page in turn, in an open editor.
void PageSwitch(benchmark::State& state)
{
    AddOfflineDevice(4);
    Open(4);
    editor::FrmCtrl* w = editor::DevWindow(4);
    Settle();
    int turn = 0;
    for (auto _ : state) {
        w->SetTab(turn++ % 2 == 0 ? 0 : 3);
        Settle();
    }
    Close(4);
}
BENCHMARK(PageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

// `count` plain widgets, made and shown in a window, and painted.
std::unique_ptr<QWidget> BuildPlain(int count)
{
    auto window = std::make_unique<QWidget>();
    window->resize(1057, 670);
    for (int n = 0; n < count; ++n) {
        auto* w = new QWidget(window.get());
        w->setGeometry((n * 7) % 1000, (n * 13) % 640, 20, 20);
    }
    window->show();
    Settle();
    return window;
}

void PlainWidgets(benchmark::State& state)
{
    const int count = ControlCount();
    for (auto _ : state) {
        auto window = BuildPlain(count);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = count;
}
BENCHMARK(PlainWidgets)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

// A stock Qt control standing for `from`, then its children likewise.
void AddStockCopy(const QWidget& from, QWidget* parent);

QWidget* StockControl(const QWidget& from, QWidget* parent)
{
    if (auto* l = qobject_cast<const QLabel*>(&from))
        return new QLabel(l->text(), parent);
    if (auto* g = qobject_cast<const QGroupBox*>(&from))
        return new QGroupBox(g->title(), parent);
    if (auto* e = qobject_cast<const QLineEdit*>(&from))
        return new QLineEdit(e->text(), parent);
    if (auto* c = qobject_cast<const QComboBox*>(&from)) {
        auto* copy = new QComboBox(parent);
        for (int i = 0; i < c->count(); ++i)
            copy->addItem(c->itemText(i));
        copy->setCurrentIndex(c->currentIndex());
        return copy;
    }
    if (auto* b = qobject_cast<const QCheckBox*>(&from))
        return new QCheckBox(b->text(), parent);
    if (auto* b = qobject_cast<const QRadioButton*>(&from))
        return new QRadioButton(b->text(), parent);
    if (auto* b = qobject_cast<const QToolButton*>(&from)) {
        auto* copy = new QToolButton(parent);
        copy->setArrowType(b->arrowType());
        return copy;
    }
    if (auto* b = qobject_cast<const QPushButton*>(&from))
        return new QPushButton(b->text(), parent);
    if (qobject_cast<const QAbstractButton*>(&from))
        return new QCheckBox(parent);
    if (auto* s = qobject_cast<const QSlider*>(&from)) {
        auto* copy = new QSlider(s->orientation(), parent);
        copy->setRange(s->minimum(), s->maximum());
        copy->setValue(s->value());
        copy->setTickPosition(s->tickPosition());
        return copy;
    }
    if (qobject_cast<const QProgressBar*>(&from))
        return new QProgressBar(parent);
    if (auto* t = qobject_cast<const QTabWidget*>(&from)) {
        // Its pages only: the tab bar and the page stack come with it.
        auto* copy = new QTabWidget(parent);
        for (int i = 0; i < t->count(); ++i) {
            auto* page = new QWidget;
            for (QWidget* child : t->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                AddStockCopy(*child, page);
            copy->addTab(page, t->tabText(i));
        }
        copy->setCurrentIndex(t->currentIndex());
        return copy;
    }
    return new QWidget(parent);
}

void AddStockCopy(const QWidget& from, QWidget* parent)
{
    QWidget* to = StockControl(from, parent);
    to->setGeometry(from.geometry());
    if (from.isHidden())
        to->hide();
    if (qobject_cast<const QTabWidget*>(&from) || qobject_cast<const QComboBox*>(&from) ||
        qobject_cast<const QLineEdit*>(&from))
        return;
    for (QWidget* child : from.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AddStockCopy(*child, to);
}

// The stock copy of `editorWindow`, made and shown, and painted.
std::unique_ptr<QWidget> BuildStock(const QWidget& editorWindow)
{
    auto window = std::make_unique<QWidget>();
    window->resize(editorWindow.size());
    for (QWidget* child : editorWindow.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AddStockCopy(*child, window.get());
    window->show();
    Settle();
    return window;
}

void StockControls(benchmark::State& state)
{
    AddOfflineDevice(3);
    Open(3);
    Settle();
    for (auto _ : state) {
        auto window = BuildStock(*editor::DevWindow(3));
        state.PauseTiming();
        state.counters["widgets"] = double(window->findChildren<QWidget*>().size());
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StockControls)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Fastest);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The opening goals as ratios of neighbouring measurements: each round times
// a first open, a reopen of that window, a plain build and a stock build one
// right after the other, so that a slow moment of the machine weighs on all
// of them. The figures are the medians of the rounds' ratios.
void OpenRatios(benchmark::State& state)
{
    constexpr int slot = 4;
    AddOfflineDevice(slot);
    AddOfflineDevice(5);
    Open(5);
    Settle();
    const int count = ControlCount();
    std::vector<double> plain, stock, reopen, later;
    // Opens the slot's editor (first or again), painted, and closes it.
    const auto timedOpen = [] {
        const double t = WallSeconds();
        Open(slot);
        Settle();
        const double took = WallSeconds() - t;
        Close(slot);
        Settle();
        return took;
    };
    for (auto _ : state) {
        const double first = timedOpen();
        const double again = timedOpen();
        const double third = timedOpen();
        delete editor::DevWindow(slot);
        double t = WallSeconds();
        auto bare = BuildPlain(count);
        const double plainTime = WallSeconds() - t;
        bare.reset();
        t = WallSeconds();
        auto copy = BuildStock(*editor::DevWindow(5));
        const double stockTime = WallSeconds() - t;
        copy.reset();
        plain.push_back(first / plainTime);
        stock.push_back(first / stockTime);
        reopen.push_back(again / first);
        later.push_back(third / first);
    }
    state.counters["open_vs_plain"] = Median(plain);
    state.counters["open_vs_stock"] = Median(stock);
    state.counters["reopen_vs_open"] = Median(reopen);
    state.counters["second_reopen_vs_open"] = Median(later);
}
BENCHMARK(OpenRatios)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        state.counters["MiB_per_editor"] = perEditorKiB / 1024.0;
        state.counters["editors_per_GiB"] = 1024.0 * 1024.0 / std::max(perEditorKiB, 1.0);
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

// The tick's round trips on their own: the frames a tick on `page` sends,
// with nothing shown. Returns the thread CPU and the wall time they took.
std::pair<double, double> BareRoundTrips(int slot, int page)
{
    const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), t0 = WallSeconds();
    if (page <= 8)
        devlink::SendFrame(slot,
                           devlink::PlainRequest(page == 0 ? devlink::CmdInMeters : devlink::CmdOutMeters));
    devlink::SendFrame(slot, devlink::PlainRequest(devlink::CmdStatus));
    return {CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0, WallSeconds() - t0};
}

// The editor's own CPU per tick is the tick's thread CPU (the poll, the
// reply parsing and the painting it causes) less what the same round trips
// cost on their own (the socket calls, and the kernel's loopback work that
// Linux bills to the sending thread). It is set against the wall time of
// those round trips. Ticks and bare round trips alternate, so both see the
// same load on the machine.
void MeterPollTick(benchmark::State& state)
{
    editor::FrmCtrl* w = ConnectedEditor();
    if (!w) {
        state.SkipWithError("no processor");
        return;
    }
    const int page = int(state.range(0));
    w->SetTab(page);
    Settle(); // the page's first paint belongs to the page change, not to a tick
    double cpu = 0, wall = 0, bareCpu = 0, bareWall = 0;
    const double u0 = UserSeconds();
    for (auto _ : state) {
        const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), t0 = WallSeconds();
        w->Timer1_Timer(30);
        Settle(); // the meters and LEDs are painted
        cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0;
        wall += WallSeconds() - t0;
        state.PauseTiming();
        const auto [c, t] = BareRoundTrips(30, page);
        bareCpu += c;
        bareWall += t;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["cpu_us_per_tick"] = 1e6 * cpu / n;
    state.counters["round_trips_us"] = 1e6 * bareWall / n;
    state.counters["round_trips_cpu_us"] = 1e6 * bareCpu / n;
    state.counters["own_cpu_us_per_tick"] = 1e6 * (cpu - bareCpu) / n;
    // The goal: the editor's own CPU against the tick's round trips.
    state.counters["own_share_of_round_trips"] = (cpu - bareCpu) / bareWall;
    state.counters["cpu_share_of_tick"] = cpu / wall;
    state.counters["user_share_of_tick"] = (UserSeconds() - u0) / wall;
}
BENCHMARK(MeterPollTick)->Arg(0)->Arg(3)->Arg(10)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// A reference for the meter-tick goal: what the tick's texts and bars cost
// drawn by the simplest Qt widgets. In a bare window the size of the editor,
// 8 opaque widgets that only fill their rectangle and draw a short text get a
// new value, and 8 opaque bars a new height (only the rows that change are
// painted, as the editor's bars do); then one paint pass. No poll, frame,
// caption or LED; set against the same round trips as the editor's tick.
class PlainText : public QWidget {
public:
    explicit PlainText(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void setText(const QString& text)
    {
        text_ = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

class PlainBar : public QWidget {
public:
    explicit PlainBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void setLevel(int level)
    {
        const int before = level_;
        level_ = level;
        update(QRect(0, height() - std::max(before, level), width(), std::abs(level - before)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 40, 40));
        p.fillRect(QRect(0, height() - level_, width(), level_), QColor(0, 192, 0));
    }

private:
    int level_ = 0;
};

void PlainMeterTick(benchmark::State& state)
{
    if (!ConnectedEditor()) {
        state.SkipWithError("no processor");
        return;
    }
    QWidget window;
    window.resize(1057, 670);
    std::vector<PlainText*> texts;
    std::vector<PlainBar*> bars;
    for (int i = 0; i < 8; ++i) {
        texts.push_back(new PlainText(&window));
        texts.back()->setGeometry(20 + 106 * i, 380, 60, 18);
        bars.push_back(new PlainBar(&window));
        bars.back()->setGeometry(50 + 106 * i, 290, 16, 130);
    }
    window.show();
    Settle();
    double cpu = 0, bareWall = 0;
    int t = 0;
    for (auto _ : state) {
        ++t;
        const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < 8; ++i) {
            const int level = 20 + (t + 7 * i) % 100;
            texts[i]->setText(QString::number(level / 2.0 - 45.8, 'f', 1));
            bars[i]->setLevel(level);
        }
        Settle();
        cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0;
        state.PauseTiming();
        bareWall += BareRoundTrips(30, 0).second;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["cpu_us_per_tick"] = 1e6 * cpu / n;
    state.counters["round_trips_us"] = 1e6 * bareWall / n;
    state.counters["share_of_round_trips"] = cpu / bareWall;
}
BENCHMARK(PlainMeterTick)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

void IdleWithMeters(benchmark::State& state)
{
    editor::FrmCtrl* w = ConnectedEditor();
    if (!w) {
        state.SkipWithError("no processor");
        return;
    }
    w->SetTab(0);
    model::CurDev = 30;
    // The idle figure starts once the page is painted: that paint belongs to
    // the page change.
    Settle();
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
