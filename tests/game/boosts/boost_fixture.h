#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/speed_boost.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/level/play_holds.h"

namespace game::testing {

/// A chain owner without a path (only its speed coefficient matters) and boosts beside it.
class BoostFixture : public ::testing::Test {
protected:
    engine::World world;
    BallsMovementAndGenerator* chain = nullptr;

    void SetUp() override {
        PlayHolds::ReleaseAll();
        chain = world.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
    }
    void TearDown() override { PlayHolds::ReleaseAll(); }

    template <class T = SpeedBoost>
    T* MakeSpeedBoost(float target, float action, float switchDuration) {
        auto* b = world.CreateObject("Boost")->AddComponent<T>();
        b->generator.Reset(chain);
        b->targetSpeed = target;
        b->actionTime = action;
        b->switchDuration = switchDuration;
        return b;
    }

    /// Steps frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) {
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    float Speed() const { return chain->AllBallsSpeedCoefficient(); }
};

}  // namespace game::testing
