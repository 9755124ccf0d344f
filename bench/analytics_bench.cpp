// What one analytics event costs the frame that sends it: the hub's counter and base
// parameters, the five providers' conversions and the hand-over to the outbox's threads. The
// collector's state (none, failing, hanging) must not change it; "longest_us" is the slowest
// single send of the run, "p99_us" the 99th percentile.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/http.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "game/level/play_holds.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/start_window.h"
#include "scenes/analytics_wiring.h"
#include "scenes/scene_registry.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/i_session_manager.h"

#include "sdk/analytics/i_collector_transport.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class OneSession : public quorvel::analytics::ISessionManager {
public:
    std::int32_t GetSessionNumber() const override { return 1; }
    bool ShouldSendSessionStart() const override { return true; }
};

// A collector that answers 500 at once, or never.
class BadCollector : public sdk::analytics::ICollectorTransport {
public:
    explicit BadCollector(bool hangs) : hangs_(hangs) {}
    void Post(const std::string&, const std::string&, std::chrono::milliseconds,
              std::function<void(sdk::analytics::CollectorResponse)> done) override {
        if (!hangs_) done({500, "HTTP status 500"});
    }

private:
    bool hangs_;
};

enum Collector { kNone, kFailing, kHanging };

// This thread's CPU time: a frame's cost without the time other processes took the core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SendLevelEvent(benchmark::State& state) {
    engine::MemoryPreferencesStore store;
    engine::Prefs::SetStore(&store);
    engine::World world;
    const fs::path folder = fs::temp_directory_path() / "mergeline-analytics-bench";
    {
        quorvel::analytics::AnalyticsDependencies deps;
        deps.currentScreen = [] { return std::string("game"); };
        deps.sessionManager = std::make_shared<OneSession>();
        deps.settings = quorvel::analytics::AnalyticsSettings{};
        deps.analyticsFolder = folder.string();
        const auto collector = static_cast<Collector>(state.range(0));
        if (collector != kNone) {
            deps.collectorUrl = "http://127.0.0.1:9/events";
            deps.transport = std::make_shared<BadCollector>(collector == kHanging);
        }
        quorvel::analytics::Analytics hub(std::move(deps));
        hub.Initialize();
        world.Step(1.0f / 60.0f);  // Facebook's completion
        std::vector<double> times;
        times.reserve(20000);
        std::int32_t level = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            hub.Send("ev_level_start", {{"level", level++ % 30}}, false);
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        // On a busy machine the longest also holds the times the thread was not running.
        std::sort(times.begin(), times.end());
        state.counters["p99_us"] = times[times.size() * 99 / 100];
        state.counters["longest_us"] = times.back();
        state.SetItemsProcessed(state.iterations());
        hub.Outbox().WaitWritten(5s);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    engine::Prefs::SetStore(nullptr);
}
BENCHMARK(BM_SendLevelEvent)->Arg(kNone)->Arg(kFailing)->Arg(kHanging)->Iterations(20000);

// Half a minute of the game scene with the bot playing and analytics delivering, frame by
// frame through the game's HTTP client: the longest frame (wall clock and this thread's CPU)
// with no collector, with one that refuses the connection, and with one that takes the
// request and never answers.
void BM_GameFramesWithCollector(benchmark::State& state) {
    const auto collector = static_cast<Collector>(state.range(0));
    // A socket that listens but never accepts: the connection is made, no answer ever comes.
    int silent = -1;
    int port = 9;  // the discard port: nothing listens, the connection is refused
    if (collector == kHanging) {
        silent = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(silent, 64);
        socklen_t n = sizeof a;
        getsockname(silent, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    const fs::path folder = fs::temp_directory_path() / "mergeline-analytics-frames";
    double longestWall = 0, longestCpu = 0;
    for (auto _ : state) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        game::Localizator::InitilizeDictionary();
        engine::RenderOptions ro;
        auto backend = engine::CreateNullBackend(ro);
        engine::Screen::SetSize(ro.width, ro.height);
        engine::MemoryPreferencesStore store;
        engine::Prefs::SetStore(&store);
        engine::Prefs::SetInt("Privacy.IsApplied", 1);  // a returning player
        engine::Prefs::SetInt("FirstEnterSaveKey", 1);
        game::PlayHolds::ReleaseAll();
        game::StartWindow::QuickLaunch = true;
        engine::Random::SetSeed(5);
        engine::CurlHttpClient http;
        engine::Http::SetClient(&http);
        scenes::SetAnalyticsDelivery(
            {folder.string(),
             collector == kNone ? "" : "http://127.0.0.1:" + std::to_string(port) + "/events"});
        {
            engine::Container container;
            scenes::BindServices(container);
            engine::World world;
            world.SetContainer(&container);
            scenes::RegisterScenes(world, {.autoplay = true});
            world.LoadScene("Game");
            for (int f = 0; f < 1800; ++f) {
                const auto w0 = std::chrono::steady_clock::now();
                const double c0 = ThreadSeconds();
                engine::Http::Drain();
                world.Step(1.0f / 60.0f);
                longestCpu = std::max(longestCpu, ThreadSeconds() - c0);
                longestWall = std::max(
                    longestWall,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
            }
            auto hub = std::dynamic_pointer_cast<quorvel::analytics::Analytics>(
                container.Resolve<quorvel::analytics::IAnalytics>());
            state.counters["events"] = hub ? static_cast<double>(hub->SentEvents().size()) : 0;
        }
        engine::Http::SetClient(nullptr);
        engine::Prefs::SetStore(nullptr);
    }
    if (silent >= 0) close(silent);
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.counters["longest_frame_ms"] = longestWall * 1000;
    state.counters["longest_frame_cpu_ms"] = longestCpu * 1000;
}
BENCHMARK(BM_GameFramesWithCollector)
    ->Arg(kNone)
    ->Arg(kFailing)
    ->Arg(kHanging)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
