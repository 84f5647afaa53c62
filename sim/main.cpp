// velmora-sim: simulated processors on loopback TCP or a pseudo-terminal, for
// tests and for trying the editor without hardware.
#include "Simulator.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>
#include <sys/prctl.h>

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
    // Block the stop signals before any thread starts, so that only sigwait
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
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
