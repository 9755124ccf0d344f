#include <vector>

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

struct Source {
    virtual ~Source() = default;
};
class Feeder : public engine::Component, public Source {};
class Part : public engine::Component {};

// A world shaped like the level scene: about 600 objects of two components, a few dozen of a
// wanted class, and the search a new chain ball makes for its value source (through an
// interface, so a cross-cast) or a level check makes for every ball.
void BM_FindObjectsOfType(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 600; ++i) {
        engine::GameObject* o = world.CreateObject("o");
        o->AddComponent<Part>();
        if (i % 12 == 0) {
            o->AddComponent<Idle>();
        } else if (i == 300) {
            o->AddComponent<Feeder>();
        } else {
            o->AddComponent<Part>();
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            found += world.FindObjectsOfType<Source>().size();
        } else {
            found += world.FindObjectsOfType<Idle>().size();
        }
    }
    benchmark::DoNotOptimize(found);
}
// 0: through an interface (one match); 1: a component class (50 matches).
BENCHMARK(BM_FindObjectsOfType)->Arg(0)->Arg(1);

class Hidden : public engine::Component {
public:
    void Start() override {}
};

// Frames of a world holding 320 components that wait to start on inactive objects (windows
// not shown yet) while a new object comes every fourth frame, as chain balls do.
void BM_FrameWithWaitingComponents(benchmark::State& state) {
    engine::World world;
    engine::GameObject* shelf = world.CreateObject("shelf");
    shelf->SetActive(false);
    for (int i = 0; i < 320; ++i)
        world.CreateObject("window part", &shelf->transform())->AddComponent<Hidden>();
    for (int i = 0; i < 70; ++i)
        world.CreateObject("idle")->AddComponent<Idle>();
    std::vector<engine::GameObject*> made;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 4 == 0) {
            made.push_back(world.CreateObject("ball"));
            made.back()->AddComponent<Idle>();
            if (made.size() > 40) {
                world.Destroy(made.front());
                made.erase(made.begin());
            }
        }
        world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameWithWaitingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
