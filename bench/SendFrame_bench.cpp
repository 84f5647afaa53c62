// The frame sender's own cost: one SendFrame over loopback TCP to the
// processor simulator in another process (velmora-sim), against the bare round trip of a minimal client
// that sends the same 13 bytes and waits for the same 13-byte reply.
// Compare the two times; the difference is what the editor adds per exchange
// (target: under 5 % of the bare round trip). Run inside the test namespace:
//   scripts/netns.sh build-bench/bench/bench_SendFrame_bench --benchmark_repetitions=20
//   (add --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
#include "SimProcess.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// On a busy machine the fastest repetition is the steadiest figure of either.
double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

constexpr const char* Address = "127.0.5.1";

// The simulated processor, answering in a process of its own.
bench_support::SimProcess& Processor()
{
    static bench_support::SimProcess sim({"--tcp", std::string(Address) + ":0"});
    return sim;
}

// The minimal client: send, then poll and read until the 13 bytes are in.
void BareRoundTrip(benchmark::State& state)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(Processor().port()));
    ::inet_pton(AF_INET, Address, &sa.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::array<uint8_t, 13> frame{0xF0, 0x46, 1, devlink::CmdGain, 3, 5, 0x6E, 0, 0, 0, 0, 0, 0xF7};
    for (auto _ : state) {
        ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
        std::size_t have = 0;
        while (have < frame.size()) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 3000);
            const ssize_t n = ::recv(fd, frame.data() + have, frame.size() - have, MSG_DONTWAIT);
            if (n > 0)
                have += static_cast<std::size_t>(n);
        }
        benchmark::DoNotOptimize(frame);
    }
    ::close(fd);
}
BENCHMARK(BareRoundTrip)->UseRealTime()->MinTime(1.0)->ComputeStatistics("min", Fastest);

void SendFrameRoundTrip(benchmark::State& state)
{
    comm::CommSettings().tcpPort = Processor().port();
    model::CurConnType = model::ConnTcp;
    model::DeviceTable[1].State = 1;
    model::DevId[1] = 1;
    model::CommEnabled = true;
    if (devlink::TcpLink().TcpConnect(1, Address, comm::ProcessorTcpPort, 200) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    for (auto _ : state) {
        if (devlink::SendFrame(1, devlink::CmdGain, 3, 5, 0x6E, 0, 0, 0, 0, 0) != 0) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(devlink::RxBuf);
    }
    devlink::TcpLink().TcpDisconnect(1);
}
BENCHMARK(SendFrameRoundTrip)->UseRealTime()->MinTime(1.0)->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
