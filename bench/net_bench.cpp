#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/net/curl_http_client.h"
#include "services/quorvel_ads/location_definer.h"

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

// The frame that receives the language page reads its code: a 1 MiB page (the cap) with many
// near misses and the marker at its end.
void BM_CodeFromLargestPage(benchmark::State& state) {
    std::string page;
    while (page.size() < (1u << 20) - 64)
        page += "<div class=\"x\">kHL='' google.x=1;</div>\n";
    page += "google.kHL='uk';";
    for (auto _ : state)
        benchmark::DoNotOptimize(quorvel::ads::LocationDefiner::CodeFromPage(page));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_CodeFromLargestPage)->Unit(benchmark::kMillisecond);

}  // namespace
