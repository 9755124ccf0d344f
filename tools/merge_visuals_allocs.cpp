// Measures what the merge presentation costs once its pools are warm: heap allocations and
// microseconds per frame of a 100-ball chain, idle and with a union effect and five score
// pop-ups running, and allocations per pop-up played again from the pool.
//
//     merge_visuals_allocs [--frames N]
//
// Its own program, so that it can count every allocation (operator new is replaced here).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/link_object_with_point.h"
#include "game/level/game_manager.h"
#include "game/merge/i_merge_animation.h"
#include "game/merge/merge_effect_templates.h"
#include "game/merge/score_animation.h"
#include "game/merge/score_animations_control.h"

// The replaced new and delete pair up through malloc and free, which g++ cannot see.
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

constexpr float kFrame = 1.0f / 60;
constexpr int kBalls = 100;
constexpr int kPopups = 5;

struct Scene {
    engine::World world;
    game::GameConfig config;
    game::BallsMovementAndGenerator* chain = nullptr;
    engine::BezierCurve* path = nullptr;
    game::ScoreAnimationsControl* popups = nullptr;

    Scene() {
        game::GameManager::IsGameStopped = false;
        config.General.BallOffset = 0.5f;
        config.General.MaxBalls = 0;  // laid by hand
        config.General.BallSpeed = 0.05f;
        config.General.BallsMovementDelayTime = 0.08f;
        config.General.BallsMerge = 2;
        for (std::int32_t v = 1; v <= 4096; v *= 2)
            config.Digits.AllDigits.push_back(
                {v, engine::Color(0.2f, 0.5f, 0.9f, 1), engine::Color::White()});
        world.BeginBuild();
        path = world.CreateObject("Way")->AddComponent<engine::BezierCurve>();
        float length = kBalls * 0.5f * 2.0f;
        for (int i = 0; i <= 200; ++i)
            path->AddPointAt({static_cast<float>(i) / 200.0f * length, (i % 2) * 0.01f, 0});
        chain = world.CreateObject("Balls")->AddComponent<game::BallsMovementAndGenerator>();
        chain->Config = &config;
        chain->SetCurve(path);
        chain->BallTemplate =
            engine::Template("Ball", [this](engine::World& w) { return MakeBall(w); });
        popups =
            world.CreateObject("Score Animations")->AddComponent<game::ScoreAnimationsControl>();
        popups->scoreAnimationTemplate = game::MergeEffectTemplates::ScorePopup();
        world.EndBuild();
        world.Step(kFrame);
        for (int i = 0; i < kBalls; ++i) {
            game::Ball* b = world.Instantiate(chain->BallTemplate)->GetComponent<game::Ball>();
            b->takesFirstValue = false;
            b->SetCurrentValue(2 << (i % 6));
            b->SetBezierCurve(path);
            chain->Objects.push_back(b);
            b->SetCurrentProgress(0.6f - static_cast<float>(i) * chain->Step);
        }
        world.Step(kFrame);
    }

    engine::GameObject* MakeBall(engine::World& w) {
        auto* root = w.CreateObject("Ball");
        auto* visual = w.CreateObject("Visual", &root->transform());
        auto* params = root->AddComponent<game::BoostsExtraParameters>();
        auto* ball = root->AddComponent<game::Ball>();
        ball->Config = &config;
        ball->onValueSetted.AddListener([params](std::int32_t v) { params->SetBallValue(v); });
        auto* glow =
            w.CreateObject("Glow", &visual->transform())->AddComponent<engine::SpriteRenderer>();
        auto* body =
            w.CreateObject("Body", &visual->transform())->AddComponent<engine::SpriteRenderer>();
        auto* text =
            w.CreateObject("Text", &visual->transform())->AddComponent<engine::TextRenderer>();
        ball->Glow.Reset(glow);
        ball->Renderer.Reset(body);
        ball->Text.Reset(text);
        auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
        follower->Config = &config;
        follower->LinkPoint.Reset(root);
        follower->VisualObject.Reset(visual);
        return root;
    }

    /// Keeps `kPopups` pop-ups running: every free one plays again. Returns how many started.
    int KeepPopups() {
        int busy = 0;
        for (const auto& r : popups->scoreAnimations)
            busy += r && r->gameObject().activeSelf();
        int started = 0;
        for (; busy < kPopups; ++busy, ++started)
            popups->Launch(engine::Color(1, 0.5f, 0, 1), 2048, {0, 0});
        return started;
    }

    /// A union effect on three balls in the chain's middle, left running (its calls go
    /// nowhere, so the chain never collapses the group).
    void LaunchUnion(const engine::Template& t) {
        std::vector<game::Ball*> group(chain->Objects.begin() + 40, chain->Objects.begin() + 43);
        engine::GameObject* fx = world.Instantiate(t);
        fx->GetComponent<game::IMergeAnimation>()->LaunchEffect(1, group, {}, {});
    }
};

struct Figures {
    double allocsPerFrame = 0;
    double usPerFrame = 0;
    long popupsStarted = 0;
};

template <class Each>
Figures Measure(Scene& s, int frames, Each each) {
    Figures f;
    long before = allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        f.popupsStarted += each();
        s.world.Step(kFrame);
    }
    auto t1 = std::chrono::steady_clock::now();
    f.allocsPerFrame = static_cast<double>(allocations.load() - before) / frames;
    f.usPerFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: merge_visuals_allocs [--frames N]\n");
            return 2;
        }
    }
    if (frames <= 0) frames = 600;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);  // the effects log their stages

    Scene idle;
    Measure(idle, 60, [] { return 0; });  // warm
    Figures a = Measure(idle, frames, [] { return 0; });

    // Pop-ups alone, after the pool has made its five.
    Scene pops;
    Measure(pops, 120, [&] { return pops.KeepPopups(); });
    Figures b = Measure(pops, frames, [&] { return pops.KeepPopups(); });

    // A union effect allocates when it moves from stage to stage (its tweens, slices, bursts);
    // in between, while the slices spin or the rings glide, a frame should allocate nothing.
    Scene spin;
    Measure(spin, 120, [&] { return spin.KeepPopups(); });
    spin.LaunchUnion(game::MergeEffectTemplates::RotationUnion());
    Measure(spin, 15, [&] { return spin.KeepPopups(); });              // whitening, slices made
    Figures c = Measure(spin, 45, [&] { return spin.KeepPopups(); });  // slices spinning

    Scene rings;
    Measure(rings, 120, [&] { return rings.KeepPopups(); });
    rings.LaunchUnion(game::MergeEffectTemplates::Boost());
    Measure(rings, 2, [&] { return rings.KeepPopups(); });
    Figures d = Measure(rings, 16, [&] { return rings.KeepPopups(); });  // neighbours gliding

    std::printf("%-44s %10s %12s %10s\n", "frame of a 100-ball chain", "us/frame", "allocs/frame",
                "pop-ups");
    auto row = [](const char* name, const Figures& f) {
        std::printf("%-44s %10.1f %12.3f %10ld\n", name, f.usPerFrame, f.allocsPerFrame,
                    f.popupsStarted);
    };
    row("idle", a);
    row("5 pop-ups, replayed from the pool", b);
    row("rotating union (slices spinning) + 5 pop-ups", c);
    row("ring union (rings gliding) + 5 pop-ups", d);
    if (b.popupsStarted > 0) {
        std::printf(
            "allocations per pop-up from the warm pool: %.3f\n",
            (b.allocsPerFrame - a.allocsPerFrame) * frames / static_cast<double>(b.popupsStarted));
    }
    return 0;
}
