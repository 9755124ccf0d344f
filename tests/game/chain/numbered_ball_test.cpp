#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/chain/ball.h"
#include "game/chain/numbered_ball.h"
#include "game/chain/queue_ball.h"

namespace game {
namespace {

// A chain ball and a queue ball read their values by one rule: below 2 is a boost, 1 (the
// merge boost) included.
TEST(NumberedBallTest, ChainAndQueueBallsCountTheSameValuesAsBoosts) {
    struct Case {
        std::int32_t given;
        std::int32_t stored;
        bool boost;
    };
    const Case cases[] = {{-3, 0, true}, {0, 0, true}, {1, 1, true}, {2, 2, false}, {5, 5, false}};
    engine::World world;
    NumberedBall* balls[] = {world.CreateObject("Ball")->AddComponent<Ball>(),
                             world.CreateObject("Queue Ball")->AddComponent<QueueBall>()};
    for (NumberedBall* ball : balls) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.given);
            ball->SetCurrentValue(c.given);
            EXPECT_EQ(ball->CurrentValue(), c.stored);
            EXPECT_EQ(ball->IsBoost(), c.boost);
        }
    }
}

}  // namespace
}  // namespace game
