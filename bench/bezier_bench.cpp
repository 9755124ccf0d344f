// Path lookups: every chain ball asks GetPointAt every frame on the 201-sample chain path.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "game/chain/curve_segmentation.h"
#include "game/chain/path_asset.h"

namespace {

engine::BezierCurve* LoadSpiral(engine::World& world) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    return game::PathAsset::Load(world, "spiral");
}

// The fixed seed gives both lookup benchmarks the same fractions, so their times compare. The size
// is a power of two, which lets callers wrap with & 1023: index 1024 becomes 0.
std::vector<float> RandomFractions() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<float> ts(1024);
    for (float& t : ts)
        t = u(rng);
    return ts;
}

void BM_GetPointAtChainPath(benchmark::State& state) {
    engine::World world;
    engine::BezierCurve* way =
        game::CurveSegmentation::CreateSegmentedCurve(*LoadSpiral(world), false);
    std::vector<float> ts = RandomFractions();
    benchmark::DoNotOptimize(way->GetPointAt(0.5f));  // measured and cached before timing
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(way->GetPointAt(ts[i++ & 1023]));
    }
    state.SetLabel("201 samples");
}
BENCHMARK(BM_GetPointAtChainPath);

// The segment-by-segment walk the binary search replaces, for comparison.
void BM_GetPointAtChainPathLinearWalk(benchmark::State& state) {
    engine::World world;
    engine::BezierCurve* way =
        game::CurveSegmentation::CreateSegmentedCurve(*LoadSpiral(world), false);
    std::vector<float> ts = RandomFractions();
    const auto& pts = way->GetAnchorPoints();
    // Collected before the timed loop, so that loop pays only for the walk and the point it ends
    // on.
    std::vector<float> shares;
    for (int s = 0; s < way->segmentCount(); ++s)
        shares.push_back(way->SegmentShare(s));
    std::size_t i = 0;
    for (auto _ : state) {
        float t = ts[i++ & 1023];
        float total = 0;
        std::size_t s = 0;
        // With four shares of 0.25 and t = 0.6, total grows to 0.5 and stops at s = 2, since 0.75
        // passes t; the local fraction is then (0.6 - 0.5) / 0.25 = 0.4. The size check keeps s on
        // the last segment when rounding leaves the summed shares short of t.
        while (s + 1 < shares.size() && !(total + shares[s] > t))
            total += shares[s++];
        benchmark::DoNotOptimize(
            engine::BezierCurve::GetPoint(*pts[s], *pts[s + 1], (t - total) / shares[s]));
    }
}
BENCHMARK(BM_GetPointAtChainPathLinearWalk);

// Times building the segmented curve and its first length measurement. A new world for each pass
// keeps earlier curves from piling up.
void BM_CreateSegmentedCurve(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::World world;
            engine::BezierCurve* authored = LoadSpiral(world);
            state.ResumeTiming();
            engine::BezierCurve* way =
                game::CurveSegmentation::CreateSegmentedCurve(*authored, false);
            benchmark::DoNotOptimize(way->length());  // the first use measures it
            // Paused before the scope closes, so destroying the world and its objects is not
            // timed.
            state.PauseTiming();
        }
        // The timer has to be running again here, because the next pass starts with PauseTiming.
        state.ResumeTiming();
    }
    state.SetLabel("201 point objects + first length");
}
BENCHMARK(BM_CreateSegmentedCurve)->Unit(benchmark::kMicrosecond);

}  // namespace
