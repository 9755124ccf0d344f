// The aim trace: one path with two reflections ending on a chain ball, and a whole finger
// move (path, segments rebuilt, frame).
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/ray.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "game/chain/ball.h"
#include "game/shooting/richochet.h"
#include "game/shooting/trace.h"

namespace {

// Two rails at x = -2 and x = 2 and a row of 40 balls across y = 5: an aim at 45 degrees
// from the launcher bounces off the right rail, then the left one, then meets a ball.
struct AimField {
    engine::World world;
    game::Trace* trace = nullptr;
    const engine::Ray2D aim{{0, -6}, engine::Vector2(1, 1).Normalized()};

    AimField() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::PhysicsWorld::Of(world).SetGravity({0, 0});
        for (float x : {-2.0f, 2.0f}) {
            engine::GameObject* o = world.CreateObject("Wall");
            o->layer = engine::Layers::Target;
            o->AddComponent<engine::EdgeCollider2D>()->SetPoints({{x, -5}, {x, 8}});
            o->AddComponent<game::Richochet>();
        }
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* o = world.CreateObject("Ball");
            o->layer = engine::Layers::Target;
            o->transform().localPosition = {-4.5f + 0.225f * static_cast<float>(i), 5, 0};
            auto* c = o->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.25f);
            c->SetIsTrigger(true);
            o->AddComponent<game::Ball>()->takesFirstValue = false;
        }
        engine::GameObject* t = world.CreateObject("Trace");
        engine::GameObject* look = world.CreateObject("Trace Line", &t->transform());
        look->SetActive(false);
        trace = t->AddComponent<game::Trace>();
        trace->line.Reset(look->AddComponent<engine::LineRenderer>());
        world.Step(1.0f / 60);
    }
};

void BM_DefinePointsTwoReflections(benchmark::State& state) {
    AimField field;
    std::size_t points = 0;
    for (auto _ : state) {
        std::vector<engine::Vector3> p = field.trace->DefinePoints(field.aim);
        points = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    // origin, two wall points and the ball: three straight pieces, one cast each.
    state.counters["points"] = static_cast<double>(points);
    state.counters["casts"] = field.trace->LastCastCount();
    state.counters["ball_hit"] = field.trace->LastHitBall() ? 1 : 0;
}
BENCHMARK(BM_DefinePointsTwoReflections)->Unit(benchmark::kMicrosecond);

void BM_DefinePointsStraightIntoTheChain(benchmark::State& state) {
    AimField field;
    const engine::Ray2D up{{0, -6}, {0, 1}};
    for (auto _ : state)
        benchmark::DoNotOptimize(field.trace->DefinePoints(up).data());
    state.counters["casts"] = field.trace->LastCastCount();
}
BENCHMARK(BM_DefinePointsStraightIntoTheChain)->Unit(benchmark::kMicrosecond);

// A finger move as the game runs it: path, old segments destroyed, new ones made, one frame.
void BM_MoveFrameTwoReflections(benchmark::State& state) {
    AimField field;
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0 ? -0.01f : 0.01f;
        engine::Ray2D ray{field.aim.origin, (field.aim.direction + engine::Vector2{wobble, 0})};
        field.trace->OnHoldAndMove(ray);
        field.world.Step(1.0f / 60);
    }
    state.counters["segments"] = static_cast<double>(field.trace->lines.size());
}
BENCHMARK(BM_MoveFrameTwoReflections)->Unit(benchmark::kMicrosecond);

// A finger move as the shooter reports it: to OnHoldAndMove, then to ShowTrace with the same
// aim (which reuses the path just followed), then the frame.
void BM_MoveAndReportFrameTwoReflections(benchmark::State& state) {
    AimField field;
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0 ? -0.01f : 0.01f;
        engine::Ray2D ray{field.aim.origin, (field.aim.direction + engine::Vector2{wobble, 0})};
        field.trace->OnHoldAndMove(ray);
        field.trace->ShowTrace({}, ray);
        field.world.Step(1.0f / 60);
    }
    state.counters["casts"] = field.trace->LastCastCount();
}
BENCHMARK(BM_MoveAndReportFrameTwoReflections)->Unit(benchmark::kMicrosecond);

// The same frame without the move, for comparison.
void BM_IdleFrame(benchmark::State& state) {
    AimField field;
    for (auto _ : state)
        field.world.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
