// The timing loop of the benchmarks that run a whole sequence of exchanges per
// iteration: a failed run stops the benchmark, and on a paced line the time of
// a run is set against its wire time at 57600 baud (counter wire_ratio).
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <functional>

namespace bench_support {

// 26 bytes of 10 bits per exchange (the frame and its reply): 4.514 ms.
inline constexpr double WireSecondsPerExchange = 26 * 10 / 57600.0;

inline void ExchangeLoop(benchmark::State& state, const std::function<bool()>& run, std::size_t exchanges,
                         bool paced)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!run()) {
            state.SkipWithError("exchange failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["exchanges"] = double(exchanges);
    if (paced)
        state.counters["wire_ratio"] =
            seconds / double(state.iterations()) / (double(exchanges) * WireSecondsPerExchange);
}

} // namespace bench_support
