// What one analytics event costs the frame that sends it: the hub's counter and base
// parameters, the five providers' conversions and the hand-over to the outbox's threads. The
// collector's state (none, failing, hanging) must not change it; "longest_us" is the slowest
// single send of the run, "p99_us" the 99th percentile.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/i_session_manager.h"

#include "sdk/analytics/i_collector_transport.h"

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

}  // namespace
