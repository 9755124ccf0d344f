#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences_store.h"
#include "engine/render/screen.h"
#include "game/economy/prefs_keys.h"
#include "game/ui/localization/localizator.h"
#include "scenes/scene_registry.h"

namespace {

/// A temporary folder holding one prefs.db, removed afterwards.
struct BenchDir {
    std::string path = [] {
        std::string pattern = "/tmp/mergeline-prefs-bench-XXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string Db() const { return path + "/prefs.db"; }
};

// What a frame pays for one write and the end-of-frame Flush() (a new value each time, so the
// unchanged-value shortcut never applies).
void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore store(dir.Db());
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("Money", ++value);
        store.Flush();
    }
}
BENCHMARK(BM_SqliteSetInt);

// The same, until the writer has committed it: the cost that left the frame.
void BM_SqliteSetIntCommitted(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore store(dir.Db());
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("Money", ++value);
        store.FlushAndWait(std::chrono::seconds(10));
    }
}
BENCHMARK(BM_SqliteSetIntCommitted);

// The first write of a session on a database that has no WAL file yet: the frame's share.
void BM_SqliteFirstWrite(benchmark::State& state) {
    for (auto _ : state) {
        BenchDir dir;
        {
            engine::SqlitePreferencesStore seed(dir.Db());
            seed.SetInt("Level.", 1);
        }
        engine::SqlitePreferencesStore store(dir.Db());
        auto start = std::chrono::steady_clock::now();
        store.SetInt("BestScore", 25920);
        store.Flush();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SqliteFirstWrite)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A headless frame of the game scene in which the session's first write happens (a level won),
// against the frame before it: what the write adds to the frame loop, disk sync included.
void BM_GameFrameWithTheFirstWrite(benchmark::State& state) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR, "");
    game::Localizator::InitilizeDictionary();
    engine::Screen::SetSize(540, 960);
    double plain = 0;
    for (auto _ : state) {
        BenchDir dir;
        {
            engine::SqlitePreferencesStore seed(dir.Db());
            seed.SetInt("Seeded", 1);
        }
        engine::SqlitePreferencesStore store(dir.Db());
        engine::Prefs::SetStore(&store);
        {
            engine::Container container;
            scenes::BindServices(container);
            engine::World world;
            world.SetContainer(&container);
            scenes::RegisterScenes(world);
            world.LoadScene("Game");
            auto frame = [&](bool write) {
                auto start = std::chrono::steady_clock::now();
                world.Step(1.0f / 60);
                if (write) engine::Prefs::SetInt(game::PrefsKeys::Level, 1);
                store.Flush();
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                    .count();
            };
            for (int i = 0; i < 60; ++i)
                frame(false);
            plain += frame(false);
            state.SetIterationTime(frame(true));
            store.FlushAndWait(std::chrono::seconds(10));
        }
        engine::Prefs::SetStore(nullptr);
    }
    state.counters["plain_frame_us"] =
        benchmark::Counter(plain * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameFrameWithTheFirstWrite)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Five writes of a frame while another process holds the write lock.
void BM_SqliteFiveWritesUnderAHeldLock(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore::Options options;
    options.closeWait = std::chrono::milliseconds(0);
    engine::SqlitePreferencesStore store(dir.Db(), options);
    store.SetInt("Level.", 0);
    store.FlushAndWait(std::chrono::seconds(10));
    sqlite3* other = nullptr;
    sqlite3_open(dir.Db().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::int32_t value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            store.SetInt("Write." + std::to_string(i), ++value);
        store.Flush();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SqliteFiveWritesUnderAHeldLock)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore store(dir.Db());
    for (int i = 0; i < 100; ++i)
        store.SetInt("key." + std::to_string(i), i);
    store.SetInt("Money", 250);
    const std::string key = "Money";
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(key, 0));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemorySetInt(benchmark::State& state) {
    engine::MemoryPreferencesStore store;
    const std::string key = "Money";
    std::int32_t value = 0;
    for (auto _ : state)
        store.SetInt(key, ++value);
}
BENCHMARK(BM_MemorySetInt);

}  // namespace
