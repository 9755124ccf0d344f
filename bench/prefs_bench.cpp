#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/sqlite_preferences_store.h"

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
};

// One committed write (a new value each time, so the unchanged-value shortcut never applies).
void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore store(dir.path + "/prefs.db");
    std::int32_t value = 0;
    for (auto _ : state)
        store.SetInt("Money", ++value);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferencesStore store(dir.path + "/prefs.db");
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
