// velmora-sim: simulated processors on loopback TCP or a pseudo-terminal, for
// tests and for trying the editor without hardware.
#include "Simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <pthread.h>
#include <set>
#include <sys/prctl.h>

namespace {

// Waits for a stop signal, writing the memory files that changed once a
// second meanwhile, so that a store survives even a run that ends hard.
void runUntilStopped(sim::Simulator& simulator, const sigset_t& stopSignals)
{
    std::set<std::string> reported; // each failure once, not every second
    const timespec second{1, 0};
    for (;;) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &second);
        if (signal > 0)
            return;
        if (signal < 0 && errno != EAGAIN)
            continue;
        for (const auto& failure : simulator.saveMemories())
            if (reported.insert(failure).second)
                std::fprintf(stderr, "velmora-sim: %s\n", failure.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto parsed = sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::fputs(sim::UsageText, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora-sim: %s\n%s", parsed.error.c_str(), sim::UsageText);
        return 2;
    }
    // Block the stop signals before any thread starts, so that only the wait
    // below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Wire-speed pacing sleeps a fraction of a millisecond per byte: ask the
    // kernel for tight wake-ups (the threads started below inherit it).
    prctl(PR_SET_TIMERSLACK, 1UL);
    try {
        sim::Simulator simulator(parsed.options);
        for (const auto& server : simulator.tcp())
            std::fprintf(stderr, "velmora-sim: processor on %s\n", server->endpoint().c_str());
        if (simulator.pty())
            std::fprintf(stderr, "velmora-sim: serial line %s -> %s\n", simulator.pty()->linkPath().c_str(),
                         simulator.pty()->devicePath().c_str());
        std::puts("ready");
        std::fflush(stdout);
        runUntilStopped(simulator, stopSignals);
        simulator.stop();
        const auto failures = simulator.saveMemories();
        for (const auto& failure : failures)
            std::fprintf(stderr, "velmora-sim: %s\n", failure.c_str());
        if (!failures.empty())
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
