// Reading the level list, as the level scene does at every load: the first read parses every
// level file, later ones find the same text and take what it gave.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "game/level/level_list.h"

namespace {

void BM_LevelListRead(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::size_t levels = game::LevelList::Read().size();
    for (auto _ : state)
        levels += game::LevelList::Read().size();
    benchmark::DoNotOptimize(levels);
}
BENCHMARK(BM_LevelListRead)->Unit(benchmark::kMicrosecond);

}  // namespace
