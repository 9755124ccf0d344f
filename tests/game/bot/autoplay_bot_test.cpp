#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/bot/autoplay_bot.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

struct BotHarness : testing::ShootingHarness {
    int presses = 0;
    std::vector<std::int32_t> built;
    engine::ListenerId listener = 0;

    BotHarness() {
        scenes::SetAutoplay(true);
        Build();
        player->values = {4, 2, 2, 2};
        shooter->onPress.AddListener([this](BallStruct, engine::Ray2D) { ++presses; });
        listener =
            GameManager::OnNewBallValueGet.Add([this](std::int32_t v) { built.push_back(v); });
        Frames(1);
        Lay({16, 2, 32, 4, 64, 8}, 0.8f);
    }
    ~BotHarness() { GameManager::OnNewBallValueGet.Remove(listener); }
};

TEST(AutoplayBotTest, AimsAtTheMatchingBallThroughThePlayersInputAndMerges) {
    engine::Random::SetSeed(11);
    BotHarness t;
    AutoplayBot* bot = t.rig.bot;
    ASSERT_NE(bot, nullptr) << "the rig carries the bot while autoplay is on";
    bot->aimNoiseDegrees = 0.5f;
    int frames = 0;
    while (t.built.empty() && frames < 120) {
        t.Frames(1);
        ++frames;
    }
    ASSERT_FALSE(t.built.empty()) << "no merge within two seconds";
    EXPECT_EQ(t.built.front(), 8);
    EXPECT_TRUE(bot->LastPlan().matches);
    EXPECT_GE(t.presses, 1) << "it pressed like a player";
    EXPECT_EQ(bot->ShotsFired(), 1);
}

TEST(AutoplayBotTest, TheSameSeedPlaysTheSameGame) {
    std::vector<std::vector<std::int32_t>> runs;
    for (int run = 0; run < 2; ++run) {
        engine::Random::SetSeed(5);
        BotHarness t;
        t.rig.bot->aimNoiseDegrees = 6;  // wild enough to miss now and then
        t.Frames(400);
        runs.push_back(t.Values());
        runs.back().push_back(t.rig.bot->ShotsFired());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(runs[0].back(), 2) << "it kept playing";
}

}  // namespace
}  // namespace game
