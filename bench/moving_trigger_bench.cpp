#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

/// Chain balls as the game moves them: bare trigger colliders placed by their transforms, far
/// enough each frame to leave Box2D's broadphase margin; one fired ball among them.
struct FastChain {
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    std::vector<engine::Transform*> chain;
    float progress = 0;

    explicit FastChain(int balls) {
        physics.SetGravity({0, 0});
        for (int i = 0; i < balls; ++i) {
            engine::GameObject* o = world.CreateObject("chain ball");
            auto* c = o->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.45f);
            c->SetIsTrigger(true);
            chain.push_back(&o->transform());
        }
        engine::GameObject* shot = world.CreateObject("shot");
        shot->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* rb = shot->AddComponent<engine::Rigidbody2D>();
        rb->SetPosition({0, 0});
        Move();
        physics.Step(kStep);
    }

    void Move() {
        progress += 0.3f;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            float s = std::fmod(progress + static_cast<float>(i) * 0.9f, 400.0f);
            chain[i]->localPosition = {std::fmod(s, 20.0f) - 10, std::floor(s / 20) - 10, 0};
        }
    }
};

// One frame of it: move the chain, step, and one aim cast across the field.
void BM_MovingTriggerChainFrame(benchmark::State& state) {
    FastChain field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Move();
        field.physics.Step(kStep);
        benchmark::DoNotOptimize(field.physics.CircleCast({-10, -12}, 0.3f, {0.3f, 1}, 30));
    }
}
BENCHMARK(BM_MovingTriggerChainFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
