#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

/// A play field as the game has it: walls round the field, a chain of trigger balls on
/// kinematic bodies and one fired ball flying through them.
struct Field {
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    std::vector<engine::Transform*> chain;
    engine::Rigidbody2D* shot = nullptr;
    float progress = 0;

    /// Chain balls on kinematic bodies, or (`kinematic` false) bare colliders, which get
    /// static bodies that follow their transforms.
    Field(int chainBalls, bool kinematic) {
        physics.SetGravity({0, 0});
        auto* walls = world.CreateObject("walls")->AddComponent<engine::EdgeCollider2D>();
        walls->SetPoints({{-4.5f, -8}, {4.5f, -8}, {4.5f, 8}, {-4.5f, 8}, {-4.5f, -8}});
        walls->SetSharedMaterial({0, 1});
        for (int i = 0; i < chainBalls; ++i) {
            engine::GameObject* o = world.CreateObject("chain ball");
            o->layer = engine::Layers::Target;
            auto* c = o->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.45f);
            c->SetIsTrigger(true);
            if (kinematic) {
                o->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                    engine::RigidbodyType2D::Kinematic);
            }
            chain.push_back(&o->transform());
        }
        engine::GameObject* ball = world.CreateObject("shot");
        ball->layer = engine::Layers::Target;
        auto* c = ball->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        shot = ball->AddComponent<engine::Rigidbody2D>();
        shot->SetGravityScale(0);
        shot->SetFreezeRotation(true);
        shot->SetPosition({0, -6});
        shot->AddForce({3, 14}, engine::ForceMode2D::Impulse);
        MoveChain();
        physics.Step(kStep);
    }

    /// The chain creeps along a serpentine path, one ball spacing apart.
    void MoveChain() {
        progress += 0.01f;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            float s = progress + static_cast<float>(i) * 0.9f;
            float row = std::floor(s / 8);
            float x = std::fmod(s, 8) - 4;
            if (static_cast<int>(row) % 2 == 1) x = -x;
            chain[i]->localPosition = {x, 7 - std::fmod(row, 14.0f), 0};
        }
    }

    /// The shot ball leaves the field through the walls' gaps only by error; keep it in.
    void KeepShotInField() {
        engine::Vector2 p = shot->position();
        if (std::fabs(p.x) > 5 || std::fabs(p.y) > 9) {
            shot->SetPosition({0, -6});
            shot->SetVelocity({3, 14});
        }
    }
};

// One physics step: push the moved chain balls, simulate, write the shot back, trigger calls.
// Arguments: chain length, kinematic bodies (1) or bare colliders (0).
void BM_PhysicsStepChain(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        field.MoveChain();
        field.physics.Step(kStep);
        field.KeepShotInField();
    }
    state.counters["bodies"] = static_cast<double>(field.physics.BodyCount());
}
BENCHMARK(BM_PhysicsStepChain)
    ->Args({100, 1})
    ->Args({300, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);

// The aim trace's query: one circle cast of 10 units across the same field.
void BM_PhysicsCircleCast(benchmark::State& state) {
    Field field(100, true);
    engine::LayerMask target = engine::LayerMask::FromLayer(engine::Layers::Target);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        engine::Vector2 dir{std::sin(angle), std::cos(angle)};
        benchmark::DoNotOptimize(field.physics.CircleCast({0, -6}, 0.3f, dir, 10, target));
    }
}
BENCHMARK(BM_PhysicsCircleCast)->Unit(benchmark::kMicrosecond);

}  // namespace
