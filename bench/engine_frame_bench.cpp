// The engine's share of a frame: the world's phases, the UI's pointer routing, collider
// queries, the physics sync, and the start-up atlas.
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Worker : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Most of a game's components hold data or react to events and do nothing per frame.
class Holder : public engine::Component {
public:
    int value = 0;
};

// A frame of a world of N components of which one in six works per frame, as in play.
void BM_WorldStepMostlyIdle(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* o = world.CreateObject("object");
        if (i % 6 == 0) {
            o->AddComponent<Worker>();
        } else {
            o->AddComponent<Holder>();
        }
    }
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WorldStepMostlyIdle)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Two canvases of panels and buttons, like the game's screens.
struct UiScene {
    engine::World world;
    UiScene() {
        engine::Screen::SetSize(540, 960);
        for (int c = 0; c < 2; ++c) {
            auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
            canvas->SetOrder(c);
            for (int p = 0; p < 8; ++p) {
                engine::GameObject* panel = world.CreateObject("Panel", &canvas->transform());
                panel->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 200};
                panel->AddComponent<engine::Image>();
                for (int b = 0; b < 4; ++b) {
                    engine::GameObject* button = world.CreateObject("Button", &panel->transform());
                    auto* rt = button->AddComponent<engine::RectTransform>();
                    rt->sizeDelta = {200, 150};
                    rt->anchoredPosition = {-375.0f + 250.0f * static_cast<float>(b),
                                            -700.0f + 200.0f * static_cast<float>(p)};
                    button->AddComponent<engine::Image>();
                    button->AddComponent<engine::Button>();
                }
            }
        }
        engine::EventSystem::Get(world);
        world.Step(kFrame);
    }
};

// A finger held on the play field and moving every frame (the aim): the UI has nothing to do.
void BM_EventSystemFrameAimingFinger(benchmark::State& state) {
    UiScene scene;
    engine::Input& input = scene.world.input();
    input.PointerDown({270, 40});
    scene.world.Step(kFrame);
    float x = 0;
    for (auto _ : state) {
        x = x > 500 ? 0 : x + 3;
        input.PointerMove({x, 40});
        scene.world.Step(kFrame);
    }
}
BENCHMARK(BM_EventSystemFrameAimingFinger)->Unit(benchmark::kMicrosecond);

// No finger at all: the start screen waiting.
void BM_EventSystemFrameIdle(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state)
        scene.world.Step(kFrame);
}
BENCHMARK(BM_EventSystemFrameIdle)->Unit(benchmark::kMicrosecond);

// ClosestPoint and OverlapPoint on colliders that did not move (the bot's flight prediction).
void BM_ColliderQueries(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld::Of(world);
    std::vector<engine::Collider2D*> colliders;
    for (int i = 0; i < 45; ++i) {
        engine::GameObject* o = world.CreateObject("ball");
        o->transform().localPosition = {static_cast<float>(i % 9) - 4, static_cast<float>(i / 9)};
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.45f);
        colliders.push_back(c);
    }
    auto* walls = world.CreateObject("walls")->AddComponent<engine::CompositeCollider2D>();
    walls->AddBox({-5, 0}, {1, 20});
    walls->AddBox({5, 0}, {1, 20});
    colliders.push_back(walls);
    world.Step(kFrame);
    engine::Vector2 probe{0.3f, 2.2f};
    for (auto _ : state) {
        int inside = 0;
        for (engine::Collider2D* c : colliders) {
            benchmark::DoNotOptimize(c->ClosestPoint(probe));
            inside += c->OverlapPoint(probe) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
    }
    state.counters["colliders"] = static_cast<double>(colliders.size());
}
BENCHMARK(BM_ColliderQueries)->Unit(benchmark::kMicrosecond);

// Casts before which nothing moved: each one syncs the transforms first.
void BM_CircleCastsWithStillColliders(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    engine::GameObject* chain = world.CreateObject("chain");
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* o = world.CreateObject("ball", &chain->transform());
        o->transform().localPosition = {static_cast<float>(i % 9) - 4, static_cast<float>(i / 9)};
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    }
    world.Step(kFrame);
    for (auto _ : state) {
        for (int k = 0; k < 8; ++k)
            benchmark::DoNotOptimize(physics.CircleCast({0, -5}, 0.4f, {0.1f * k, 1}));
    }
    state.counters["colliders"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CircleCastsWithStillColliders)->Arg(45)->Arg(400)->Unit(benchmark::kMicrosecond);

// The sprite atlas as a window builds it, on SDL's software renderer.
void BM_AtlasBuild(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        engine::SdlCanvas canvas(renderer, 540, 960);
        benchmark::DoNotOptimize(&canvas);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond);

}  // namespace
