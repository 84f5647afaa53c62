// One request and its reply through the simulator with a minimal client:
// over loopback TCP, and over a pseudo-terminal with and without 57600-baud
// pacing. The bare cost of the test equipment, for comparing the editor's
// own exchange against.
#include "LinkClient.h"
#include "PtyBus.h"
#include "TcpServer.h"
#include "link/Commands.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

using namespace sim;

namespace {

const Frame Request = makeFrame(0, devlink::CmdReadMem8, {0, 64, 8});

void exchangeLoop(benchmark::State& state, LinkClient& client)
{
    for (auto _ : state) {
        const auto reply = client.exchange(Request, 5000);
        if (!reply) {
            state.SkipWithError("no reply");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
}

void BM_ExchangeTcp(benchmark::State& state)
{
    TcpServer server(std::make_shared<Station>(), "127.0.0.2", 0);
    auto client = LinkClient::tcp("127.0.0.2", server.port());
    exchangeLoop(state, client);
}
BENCHMARK(BM_ExchangeTcp)->UseRealTime();

void BM_ExchangePty(benchmark::State& state)
{
    char dir[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string link = std::string(dir) + "/COM1";
    {
        auto bus = PtyBus::usb(std::make_shared<Station>(), link, state.range(0) != 0);
        auto line = LinkClient::serial(link);
        exchangeLoop(state, line);
    }
    rmdir(dir);
}
BENCHMARK(BM_ExchangePty)->ArgName("paced")->Arg(0)->Arg(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
