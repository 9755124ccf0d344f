/*
 * Sets up a small chain scene for tests: a straight path, a chain owner, a scripted source of
 * field values and merge effects that take a known number of frames. A test may change config,
 * then calls Build, may place balls with Lay, runs Frames and reads the chain back through Values
 * and Progress. Build must come before the other helpers, since they use the chain and path that
 * it creates. The chain, the balls and their followers all point at the one config held here.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/i_get_field_ball.h"
#include "game/chain/link_object_with_point.h"
#include "game/level/game_manager.h"
#include "game/merge/i_merge_animation.h"

namespace game::testing {

/// Field values in a fixed order; 2 once they run out.
class ScriptedFieldValues : public engine::Component, public IGetFieldBall {
public:
    // Filled by the test and taken from the front.
    std::deque<std::int32_t> values;
    // Each call uses up one entry: with 4 and 8 queued, the calls return 4, 8, 2, 2 and so on.
    std::int32_t Grab() override {
        if (values.empty()) return 2;
        std::int32_t v = values.front();
        values.pop_front();
        return v;
    }
};

/// A merge effect that reaches its middle one frame after launch and ends one frame later.
class SteppedMergeEffect : public engine::Component, public IMergeAnimation {
public:
    // The index and the balls are ignored, so timing is the same for every merge. The callbacks
    // are moved into the routine because they are called frames after this function has returned.
    void LaunchEffect(int, const std::vector<Ball*>&, std::function<void()> middle,
                      std::function<void()> end) override {
        StartRoutine(Run(std::move(middle), std::move(end)));
    }

private:
    // Taken by value so that the callbacks live in the coroutine's own frame across both waits;
    // references could dangle. An empty callback is skipped, but its frame still passes.
    engine::Routine Run(std::function<void()> middle, std::function<void()> end) {
        co_await engine::NextFrame{};
        if (middle) middle();
        co_await engine::NextFrame{};
        if (end) end();
    }
};

/// A chain owner on a straight path of a given length, with a ball template like the game's.
class ChainFixture : public ::testing::Test {
protected:
    engine::World world;
    GameConfig config;
    // Null until Build has run. The fixture never deletes what these point to.
    engine::BezierCurve* path = nullptr;
    BallsMovementAndGenerator* chain = nullptr;
    ScriptedFieldValues* field = nullptr;

    void SetUp() override {
        // Holds and score are reached through static calls and not through world, so a fresh world
        // alone would not reset them between tests.
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        config.General.BallOffset = 0.35f;
        config.General.MaxBalls = 5;
        config.General.BallSpeed = 1;
        config.General.BallsMovementDelayTime = 0;
        config.General.BallsMerge = 2;
    }

    /// Builds the scene; spawning starts at the first frame.
    void Build(float length, bool spawn = true) {
        // All the wiring stays between BeginBuild and EndBuild, since components are added first
        // and get their config, curve and templates only afterwards.
        world.BeginBuild();
        auto* pathObj = world.CreateObject("Way");
        path = pathObj->AddComponent<engine::BezierCurve>();
        path->AddPointAt({0, 0, 0});
        path->AddPointAt({length, 0, 0});
        field = world.CreateObject("Field")->AddComponent<ScriptedFieldValues>();
        chain = world.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
        chain->Config = &config;
        chain->SetCurve(path);
        // The template captures this to reach MakeBall and config, so it may be used only while
        // the fixture is alive.
        chain->BallTemplate =
            engine::Template("Ball", [this](engine::World& w) { return MakeBall(w); });
        // Both entries run the same two-frame effect and differ only in the object's name.
        chain->mergeAnimationTemplates = {
            engine::Template("Merge",
                             [](engine::World& w) {
                                 auto* o = w.CreateObject("Merge Effect");
                                 o->AddComponent<SteppedMergeEffect>();
                                 return o;
                             }),
            engine::Template("Boost Merge", [](engine::World& w) {
                auto* o = w.CreateObject("Boost Merge Effect");
                o->AddComponent<SteppedMergeEffect>();
                return o;
            })};
        // Done before EndBuild, so that an owner built without spawning is already off when the
        // scene is complete.
        if (!spawn) chain->SetEnabled(false);
        world.EndBuild();
    }

    engine::GameObject* MakeBall(engine::World& w) {
        auto* root = w.CreateObject("Ball");
        auto* visual = w.CreateObject("Visual", &root->transform());
        auto* params = root->AddComponent<BoostsExtraParameters>();
        auto* ball = root->AddComponent<Ball>();
        ball->Config = &config;
        // The value listener keeps a raw pointer to params, which works because both components
        // sit on the same root object.
        ball->onValueSetted.AddListener([params](std::int32_t v) { params->SetBallValue(v); });
        auto* follower = root->AddComponent<LinkObjectWithPoint>();
        follower->Config = &config;
        follower->LinkPoint.Reset(root);
        follower->VisualObject.Reset(visual);
        return root;
    }

    /// A chain laid out by hand: values head first, touching, the head at `headProgress`.
    void Lay(const std::vector<std::int32_t>& values, float headProgress) {
        // Ball i goes i steps behind the head: with the head at 0.5 and a Step of 0.1, three balls
        // land at 0.5, 0.4 and 0.3. Nothing is clamped, so a long list can run below 0. Balls are
        // appended, so a second call adds to the chain instead of replacing it.
        for (std::size_t i = 0; i < values.size(); ++i) {
            Ball* b = NewBall(values[i]);
            // The path is set before the progress, which is a position along it.
            b->SetBezierCurve(path);
            chain->Objects.push_back(b);
            b->SetCurrentProgress(headProgress - static_cast<float>(i) * chain->Step);
        }
        // Needed once, after the last ball is in the list.
        chain->SetBallsNewDrawOrder();
    }

    /// A ball that has taken `value` (as a fired ball would be).
    Ball* NewBall(std::int32_t value) {
        engine::GameObject* o = world.Instantiate(chain->BallTemplate);
        Ball* b = o->GetComponent<Ball>();
        // Lay goes through here too and does not clear the flag afterwards.
        b->SetIsAttachedtoPlayer(true);  // no field value on start
        b->SetCurrentValue(value);
        return b;
    }

    // A fixed step makes runs repeatable; 60 frames are about one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }

    // A copy in chain order, head first, which later frames do not change.
    std::vector<std::int32_t> Values() const {
        std::vector<std::int32_t> v;
        for (Ball* b : chain->Objects)
            v.push_back(b->CurrentValue());
        return v;
    }
    // Entry i belongs to the same ball as entry i of Values, provided no frame runs between the
    // two calls.
    std::vector<float> Progress() const {
        std::vector<float> v;
        for (Ball* b : chain->Objects)
            v.push_back(b->CurrentProgress());
        return v;
    }
};

}  // namespace game::testing
