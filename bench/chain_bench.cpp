// The chain's per-frame cost and the worst frame of a long cascade.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/link_object_with_point.h"
#include "game/level/game_manager.h"

// Counts heap allocations, to show the per-frame path makes none per ball. The replaced
// new and delete pair up through malloc and free, which g++ cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using game::Ball;
using game::BallsMovementAndGenerator;

struct ChainScene {
    engine::World world;
    game::GameConfig config;
    BallsMovementAndGenerator* chain = nullptr;
    engine::BezierCurve* path = nullptr;

    ChainScene(int balls, float speed) {
        game::PlayHolds::ReleaseAll();
        config.General.BallOffset = 0.5f;
        config.General.MaxBalls = 0;  // no spawning: the chain is laid by hand
        config.General.BallSpeed = speed;
        config.General.BallsMovementDelayTime = 0.08f;
        config.General.BallsMerge = 2;
        world.BeginBuild();
        path = world.CreateObject("Way")->AddComponent<engine::BezierCurve>();
        // A 201-sample path like a level's, long enough for the chain.
        float length = static_cast<float>(balls) * 0.5f * 2.0f;
        for (int i = 0; i <= 200; ++i) {
            float t = static_cast<float>(i) / 200.0f;
            path->AddPointAt({t * length, (i % 2) * 0.01f, 0});
        }
        chain = world.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
        chain->Config = &config;
        chain->SetCurve(path);
        chain->BallTemplate =
            engine::Template("Ball", [this](engine::World& w) { return MakeBall(w); });
        world.EndBuild();
    }

    engine::GameObject* MakeBall(engine::World& w) {
        auto* root = w.CreateObject("Ball");
        auto* visual = w.CreateObject("Visual", &root->transform());
        auto* params = root->AddComponent<game::BoostsExtraParameters>();
        auto* ball = root->AddComponent<Ball>();
        ball->Config = &config;
        ball->onValueSetted.Connect(params, &game::BoostsExtraParameters::SetBallValue);
        auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
        follower->Config = &config;
        follower->LinkPoint.Reset(root);
        follower->VisualObject.Reset(visual);
        return root;
    }

    // Lays touching balls, head first, and lets them start.
    void Lay(const std::vector<std::int32_t>& values, float head) {
        world.Step(1.0f / 60);  // the chain measures its Step
        for (std::size_t i = 0; i < values.size(); ++i) {
            Ball* b = world.Instantiate(chain->BallTemplate)->GetComponent<Ball>();
            b->takesFirstValue = false;
            b->SetCurrentValue(values[i]);
            b->SetBezierCurve(path);
            chain->Objects.push_back(b);
            b->SetCurrentProgress(head - static_cast<float>(i) * chain->Step);
        }
        world.Step(1.0f / 60);
    }
};

// Spawn check, moving decision and every ball's movement (and its picture), per frame.
void BM_ChainFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    ChainScene scene(n, 0.05f);
    std::vector<std::int32_t> values;
    for (int i = 0; i < n; ++i)
        values.push_back(2 << (i % 6));
    scene.Lay(values, 0.5f + 0.0001f);
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.world.Step(1.0f / 60);
        ++frames;
    }
    state.counters["balls"] = n;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ChainFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// Ten merges in a row (2+2 up to 1024+1024): the most expensive frame of the cascade.
void BM_CascadeWorstFrame(benchmark::State& state) {
    double worst = 0;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);  // merges log their steps
    for (auto _ : state) {
        state.PauseTiming();
        ChainScene scene(60, 0);
        std::vector<std::int32_t> values = {1024, 512, 256, 128, 64, 32, 16, 8, 4, 2};
        for (int i = 0; i < 40; ++i)
            values.push_back(64 << (i % 2));  // a long rear part
        scene.Lay(values, 0.9f);
        Ball* fired = scene.world.Instantiate(scene.chain->BallTemplate)->GetComponent<Ball>();
        fired->takesFirstValue = false;
        fired->SetCurrentValue(2);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        scene.chain->Insert(false, 9, fired);
        double frame =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        worst = std::max(worst, frame);
        for (int f = 0; f < 60; ++f) {
            t0 = std::chrono::steady_clock::now();
            scene.world.Step(1.0f / 60);
            frame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                        .count();
            worst = std::max(worst, frame);
        }
        if (scene.chain->Objects.front()->CurrentValue() != 2048) {
            state.SkipWithError("the cascade did not reach 2048");
            break;
        }
    }
    state.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_CascadeWorstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
