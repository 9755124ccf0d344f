/*
 * Sets up a small level in a test world and plays it frame by frame. Build wires the path, chain,
 * scripted values and shooting rig together; a test then steps a frame, lays a chain if it needs
 * one and sends finger gestures, which go from world points through the camera to the input. The
 * same config and ball template serve the chain and the launcher, so laid and fired balls are
 * alike.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/bezier_curve.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/i_get_player_ball.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/visibility_check.h"
#include "game/level/game_manager.h"
#include "game/level/level_params.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/shooting/trace.h"
#include "scenes/shooting_rig.h"

#include "tests/game/chain/chain_fixture.h"

namespace game::testing {

/// Shooter values in a fixed order; 2 once they run out.
class ScriptedPlayerValues : public engine::Component, public IGetPlayerBall {
public:
    std::deque<std::int32_t> values;
    std::int32_t Grab() override {
        if (values.empty()) return 2;
        std::int32_t v = values.front();
        values.pop_front();
        return v;
    }
};

/// A level field like the game's: camera on the 9 x 16 field, a still chain on a straight
/// path across y = 2 running towards +x (the head is on the right), the shooting rig with
/// the launcher at (0, -6), and physics in fixed steps.
struct ShootingHarness {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kPathY = 2;

    engine::World world;
    GameConfig config;
    // These pointers are null until Build fills them, so the helpers that use the camera, the path
    // or the chain need Build first.
    engine::BezierCurve* path = nullptr;
    BallsMovementAndGenerator* chain = nullptr;
    ScriptedPlayerValues* player = nullptr;
    engine::Camera* cam = nullptr;
    scenes::ShootingRig rig;
    PlayerControlAndShooting* shooter = nullptr;
    Trace* trace = nullptr;
    LevelParams level;
    engine::Template ballTemplate;

    ShootingHarness() {
        // Holds and score are static and outlive a harness, so they are cleared here in case an
        // earlier test left some behind.
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        config.General.BallOffset = 0.5f;
        config.General.MaxBalls = 0;  // no spawning: tests lay the chain
        config.General.BallSpeed = 0;
        config.General.BallsMovementDelayTime = 0;
        config.General.BallsMerge = 2;
        config.Shooting.ShootForce = 20;
        config.Shooting.NextBallSpawnDelay = 0.25f;
        const std::int32_t values[] = {2, 4, 8, 16, 32, 64};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            // k runs from 0 for the value 2 to 5/6 for 64, so no two values share their colours.
            float k = static_cast<float>(i) / 6.0f;
            config.Digits.AllDigits.push_back(
                {values[i], engine::Color(1, k, 0, 1), engine::Color(0, 0, k, 1)});
        }
        // The template keeps `this` and calls MakeBall whenever a ball is instantiated, so the
        // harness must stay at its address as long as balls can be made.
        ballTemplate = engine::Template("Ball", [this](engine::World& w) { return MakeBall(w); });
    }

    // Autoplay is a global switch; turning it off here keeps a test that used it from affecting
    // the next one.
    ~ShootingHarness() { scenes::SetAutoplay(false); }
    // A copy would hold a template and config pointers that still lead to the first harness.
    // Deleting the copy constructor also leaves no implicit move.
    ShootingHarness(const ShootingHarness&) = delete;
    ShootingHarness& operator=(const ShootingHarness&) = delete;

    /// Builds the scene; the first frame starts everything.
    void Build() {
        // Many fields are assigned after AddComponent, so the whole scene is made inside one build
        // block and is fully wired before anything starts.
        world.BeginBuild();
        cam = world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        cam->orthographicSize = 8;
        auto* way = world.CreateObject("Way");
        path = way->AddComponent<engine::BezierCurve>();
        path->AddPointAt({-4, kPathY, 0});
        path->AddPointAt({4, kPathY, 0});
        player = world.CreateObject("Player Queue")->AddComponent<ScriptedPlayerValues>();
        chain = world.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
        chain->Config = &config;
        chain->SetCurve(path);
        chain->BallTemplate = ballTemplate;
        // A bare object with only the effect component serves for both the plain merge and the
        // boost merge.
        auto effect = [](engine::World& w) {
            auto* o = w.CreateObject("Merge Effect");
            o->AddComponent<SteppedMergeEffect>();
            return o;
        };
        chain->mergeAnimationTemplates = {engine::Template("Merge", effect),
                                          engine::Template("Boost Merge", effect)};
        rig = scenes::BuildShootingRig(world, ballTemplate, config, level);
        shooter = rig.shooter;
        trace = rig.trace;
        world.EndBuild();
    }

    // Logic sits on the root and the picture on the child "Visual", with the body sprite and the
    // text below it. The follower ties the two together: the root is its point and "Visual" the
    // object it moves. The template calls this for chain balls and launcher balls alike.
    engine::GameObject* MakeBall(engine::World& w) {
        auto* root = w.CreateObject("Ball");
        auto* visual = w.CreateObject("Visual", &root->transform());
        auto* body =
            w.CreateObject("Body", &visual->transform())->AddComponent<engine::SpriteRenderer>();
        body->size = {0.48f, 0.48f};
        body->sortingOrder = 2;
        auto* text =
            w.CreateObject("Text", &visual->transform())->AddComponent<engine::TextRenderer>();
        auto* params = root->AddComponent<BoostsExtraParameters>();
        auto* ball = root->AddComponent<Ball>();
        ball->Config = &config;
        ball->Renderer.Reset(body);
        ball->Text.Reset(text);
        // The boost parameters sit on the same root as the ball, so the captured pointer lives as
        // long as the listener that uses it.
        ball->onValueSetted.AddListener([params](std::int32_t v) { params->SetBallValue(v); });
        auto* follower = root->AddComponent<LinkObjectWithPoint>();
        follower->Config = &config;
        follower->LinkPoint.Reset(root);
        follower->VisualObject.Reset(visual);
        root->AddComponent<VisibilityCheck>()->Renderer.Reset(body);
        scenes::AddChainBallPhysics(*root);
        return root;
    }

    /// A chain laid by hand: values head first, touching, the head at `headProgress`
    /// (progress p sits at x = -4 + 8 p).
    void Lay(const std::vector<std::int32_t>& values, float headProgress) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            Ball* b = NewBall(values[i]);
            // The curve comes before the progress, which is a place along that curve.
            b->SetBezierCurve(path);
            chain->Objects.push_back(b);
            // Each ball sits one Step behind the one before it. With the head at 0.5625 and a Step
            // of 0.0625, three balls lie at x = 0.5, 0 and -0.5.
            b->SetCurrentProgress(headProgress - static_cast<float>(i) * chain->Step);
        }
        // The balls were pushed straight into the list, so the draw order is set once, when the
        // list is complete.
        chain->SetBallsNewDrawOrder();
    }

    /// A ball holding `value`, not on the path.
    Ball* NewBall(std::int32_t value) {
        Ball* b = world.Instantiate(ballTemplate)->GetComponent<Ball>();
        // Cleared before the ball has had a frame, so that the value set next is the one it keeps.
        b->takesFirstValue = false;
        b->SetCurrentValue(value);
        return b;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }

    engine::Vector2 Screen(engine::Vector2 worldPoint) const {
        return cam->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    }
    /// Finger gestures at world points, each taking one frame.
    void Press(engine::Vector2 p) {
        // The event goes in before the step so that this very frame handles it; one event per
        // frame keeps a press, a move and a release apart.
        world.input().PointerDown(Screen(p));
        Frames(1);
    }
    void Move(engine::Vector2 p) {
        world.input().PointerMove(Screen(p));
        Frames(1);
    }
    void Release(engine::Vector2 p) {
        world.input().PointerUp(Screen(p));
        Frames(1);
    }
    /// Press, one move and release towards a world point.
    void ShootAt(engine::Vector2 p) {
        Press(p);
        // The nudge of 0.01 is needed because a move to the point already pressed is not reported
        // as a move.
        Move(p + engine::Vector2{0.01f, 0});
        Release(p);
    }

    Ball* Loaded() const { return shooter->CurrentBall.Get(); }

    // A copy of the values, head first like the chain's list, for comparing with a literal list.
    std::vector<std::int32_t> Values() const {
        std::vector<std::int32_t> v;
        for (Ball* b : chain->Objects)
            v.push_back(b->CurrentValue());
        return v;
    }
};

// The harness is a base, so test bodies call its helpers directly. Build is not called for them:
// each fixture or test does that itself, and a test that needs several levels makes its own
// harnesses.
struct ShootingFixture : ::testing::Test, ShootingHarness {};

}  // namespace game::testing
