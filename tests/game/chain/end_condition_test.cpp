/*
 * Checks the two conditions that signal the end of the game, one fed with a progress value and the
 * other with a ball count. Each signalling test counts the calls to onCallGameEnd and feeds values
 * in directly. The world is never stepped, so a signal has to come from within the setter call
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "game/chain/end_condition.h"
#include "game/chain/game_config.h"
#include "game/chain/last_ball_reached_end.h"
#include "game/chain/many_balls.h"

namespace game {
namespace {

TEST(EndConditionTest, LastBallReachedEndSignalsOnceAtOneAndResets) {
    engine::World w;
    auto* c = w.CreateObject("End")->AddComponent<LastBallReachedEnd>();
    int signals = 0;
    c->onCallGameEnd.AddListener([&] { ++signals; });
    c->SetFloatValue(0.999f);
    EXPECT_EQ(signals, 0);
    c->SetFloatValue(1);
    EXPECT_EQ(signals, 1);
    // The signal clears the stored progress, so the 1 that caused it does not linger.
    EXPECT_EQ(c->progress, 0.0f);
    c->SetEnabled(false);
    c->SetFloatValue(1);
    EXPECT_EQ(signals, 1) << "a disabled condition never signals";
}

TEST(EndConditionTest, ManyBallsAllowsWhatThePathHoldsPlusTwo) {
    engine::World w;
    GameConfig config;
    config.General.BallOffset = 0.35f;
    auto* pathObj = w.CreateObject("Way");
    auto* path = pathObj->AddComponent<engine::BezierCurve>();
    path->AddPointAt({0, 0, 0});
    path->AddPointAt({10, 0, 0});
    auto* c = w.CreateObject("Many")->AddComponent<ManyBalls>();
    c->Config = &config;
    int signals = 0;
    c->onCallGameEnd.AddListener([&] { ++signals; });
    // A count of 1 is already at or above a limit of 0, so this signals.
    c->SetIntValue(1);
    EXPECT_EQ(signals, 1) << "before SetCurve the limit is 0";
    c->SetCurve(*path);
    // 10 / 0.35 is about 28.57, cut down to 28 whole spacings; two more make 30.
    EXPECT_EQ(c->maxBallsCount, 30);
    c->SetIntValue(29);
    EXPECT_EQ(signals, 1);
    c->SetIntValue(30);
    c->SetIntValue(31);
    EXPECT_EQ(signals, 3) << "every report at or above the limit signals";
}

TEST(EndConditionTest, ManyBallsSaturatesForPathsThatHoldMoreThanAnInt) {
    struct Case {
        float length;
        float offset;
        std::int32_t limit;
    };
    // Converting a float beyond the int range to an int is undefined in C++, so the limit must be
    // capped before the conversion. 10 / 1e-40 is too large even for a float, while 1e10 / 1 fits
    // a float but not an int. The last row stays in range: 1000 / 0.5 + 2 = 2002.
    const Case cases[] = {
        {10, 1e-40f, INT32_MAX},    // a tiny spacing
        {1e30f, 0.35f, INT32_MAX},  // a huge path
        {1e10f, 1, INT32_MAX},      // just past the int range
        {1000, 0.5f, 2002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // A fresh world and config for each row keep the rows independent.
        engine::World w;
        GameConfig config;
        config.General.BallOffset = c.offset;
        auto* path = w.CreateObject("Way")->AddComponent<engine::BezierCurve>();
        path->AddPointAt({0, 0, 0});
        path->AddPointAt({c.length, 0, 0});
        auto* many = w.CreateObject("Many")->AddComponent<ManyBalls>();
        many->Config = &config;
        many->SetCurve(*path);
        EXPECT_EQ(many->maxBallsCount, c.limit);
    }
}

}  // namespace
}  // namespace game
