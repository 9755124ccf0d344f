/*
 * Times TweenManager::Update under three loads: many endless float tweens, 1000 endless transform
 * moves, and batches of short tweens made afresh in each iteration. Each benchmark builds its own
 * World, makes tweens through engine::Tweens and then drives world.Tweens() by hand with a fixed
 * kFrame. World::Step is never called, so the rest of a frame stays out of the figures.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One TweenManager::Update with N live float tweens (endless yoyo, so none ever ends).
void BM_TweenUpdateFloats(benchmark::State& state) {
    engine::World world;
    auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and never resized: each tween's lambdas hold a raw pointer to an element, which a
    // reallocation would leave dangling.
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations grow by 1 ms per tween, from 0.5 s to about 1.5 s for 1000 tweens, so they do
        // not all turn round in the same frame.
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                           0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = world.Tweens();
    tweens.Update(kFrame, kFrame);  // settle: every tween started
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(count);
    // The rate is count × iterations / time, and kInvert flips it into time per tween: 1000 tweens
    // updated in 50 us show as 50 ns.
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdateFloats)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through the transform shortcut (target check and Vector3 values).
void BM_TweenUpdateMoves(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = world.CreateObject("o");
        engine::Tweens::DoLocalMove(o->transform(), {1, 2, 0}, 0.7f)
            .SetEase(engine::Ease::OutCubic)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = world.Tweens();
    tweens.Update(kFrame, kFrame);
    for (auto _ : state)
        tweens.Update(kFrame, kFrame);
}
BENCHMARK(BM_TweenUpdateMoves)->Unit(benchmark::kMicrosecond);

// Making, playing out and recycling short tweens: the pooled slots are reused.
void BM_TweenChurn(benchmark::State& state) {
    engine::World world;
    float v = 0;
    engine::TweenManager& tweens = world.Tweens();
    for (auto _ : state) {
        // The duration is zero so that the one Update below can finish the batch; longer tweens
        // would pile up from one iteration to the next. The 100 must match SetItemsProcessed.
        for (int i = 0; i < 100; ++i)
            engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        tweens.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(v);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
