// Reading a config as the game scene does at every load: the first read checks and parses the
// file, later ones find the same bytes and copy the tree they gave.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"

namespace {

void BM_ReadJsonAgain(benchmark::State& state) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::size_t keys = engine::Assets::ReadJson("game_config.json").size();
    for (auto _ : state)
        keys += engine::Assets::ReadJson("game_config.json").size();
    benchmark::DoNotOptimize(keys);
}
BENCHMARK(BM_ReadJsonAgain)->Unit(benchmark::kMicrosecond);

// What every read cost before: the bytes, then the check and the parse of them.
void BM_ReadAndParseJson(benchmark::State& state) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::size_t keys = 0;
    for (auto _ : state)
        keys += engine::Assets::ParseJson(engine::Assets::ReadText("game_config.json"),
                                          "game_config.json")
                    .size();
    benchmark::DoNotOptimize(keys);
}
BENCHMARK(BM_ReadAndParseJson)->Unit(benchmark::kMicrosecond);

}  // namespace
