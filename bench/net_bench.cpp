#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/net/curl_http_client.h"

namespace {

constexpr int kResults = 100;

// What a frame pays to hand 100 finished requests to their callbacks. The requests fail
// before any transfer (an address the client refuses), so only the hand-over is timed.
void BM_DrainHundredResults(benchmark::State& state) {
    engine::CurlHttpClient client;
    std::size_t seen = 0;
    std::string answer(256, 'a');  // a small body's worth of copying per callback
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kResults; ++i) {
            client.Send(engine::HttpRequest::Get("file:///nothing"),
                        [&seen, &answer](const engine::HttpResponse& r) {
                            seen += r.error.size() + answer.size();
                        });
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(client.Drain());
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_DrainHundredResults);

// The every-frame cost when nothing has come back.
void BM_DrainIdle(benchmark::State& state) {
    engine::CurlHttpClient client;
    for (auto _ : state)
        benchmark::DoNotOptimize(client.Drain());
}
BENCHMARK(BM_DrainIdle);

}  // namespace
