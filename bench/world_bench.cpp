#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

class Idle : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// One headless frame of a world holding 100 components with an (almost) empty Update.
void BM_HeadlessFrameIdleComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("idle")->AddComponent<Idle>();
    world.Step(1.0f / 60);
    for (auto _ : state)
        world.Step(1.0f / 60);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HeadlessFrameIdleComponents)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
