#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/net/curl_http_client.h"
#include "services/quorvel_ads/location_definer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// What a quit waits for when a request is in flight: a listener that takes the connection
// (the kernel's queue) but never answers.
void BM_ShutdownWithARequestInFlight(benchmark::State& state) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::listen(listener, 64) != 0) {
        state.SkipWithError("no listener on 127.0.0.1");
        return;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<engine::CurlHttpClient>();
        client->Send(engine::HttpRequest::Get(url), [](const engine::HttpResponse&) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // connected, waiting
        state.ResumeTiming();
        client->Shutdown();
        state.PauseTiming();
        client.reset();
        state.ResumeTiming();
    }
    ::close(listener);
}
BENCHMARK(BM_ShutdownWithARequestInFlight)->Unit(benchmark::kMillisecond)->Iterations(20);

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
