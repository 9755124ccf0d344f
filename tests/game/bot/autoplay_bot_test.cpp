/*
 * Runs the autoplay bot in a real shooting rig and checks that its gestures bring merges, that
 * what it foresees matches what the game then does, and that its choices follow its skill.
 * BotHarness builds the level, chain and shooter and records presses and built values. A case
 * either steps frames and lets the bot play, or asks it directly through Choose, Foresee or
 * Predict and compares the answer. The autoplay flag and default skill are global, so they outlive
 * a case.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "game/bot/autoplay_bot.h"
#include "game/bot/bot_skill.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

struct BotHarness : testing::ShootingHarness {
    int presses = 0;
    std::vector<std::int32_t> built;
    engine::ListenerId listener = 0;

    explicit BotHarness(std::vector<std::int32_t> chainValues = {16, 2, 32, 4, 64, 8},
                        std::vector<LevelParams::Wall> walls = {},
                        std::vector<LevelParams::UndergroundZone> zones = {}) {
        // Autoplay has to be on before Build, since the rig carries the bot only while it is on.
        scenes::SetAutoplay(true);
        level.walls = std::move(walls);
        level.underground = std::move(zones);
        Build();
        // As in the game: the camera stands back from the field, so a press's world point
        // lies off the field's plane.
        cam->transform().SetPosition({0, 0, -10});
        player->values = {4, 2, 2, 2};
        shooter->onPress.AddListener([this](BallStruct, engine::Ray2D) { ++presses; });
        listener =
            GameManager::OnNewBallValueGet.Add([this](std::int32_t v) { built.push_back(v); });
        Frames(1);
        Lay(chainValues, 0.8f);
    }
    // OnNewBallValueGet is static and outlives the harness, so a listener left behind would write
    // into a destroyed vector on the next merge.
    ~BotHarness() { GameManager::OnNewBallValueGet.Remove(listener); }
    BotHarness(const BotHarness&) = delete;
    BotHarness& operator=(const BotHarness&) = delete;

    /// Fires the loaded ball along `dir` with the bot's own gesture; the chain index the ball
    /// joined at, or -1 if it flew off without joining.
    int FireAlong(engine::Vector2 dir) {
        // Replays press, drag and release with the bot's own distances and frame count, then
        // watches the ball for up to 120 frames. The ball is fetched before the release, while it
        // is still the loaded one.
        const AutoplayBot& bot = *rig.bot;
        engine::Vector2 origin = shooter->transform().Position().XY();
        Ball* ball = Loaded();
        Press(origin + dir * bot.pressDistance);
        for (int i = 1; i <= bot.moveFrames; ++i) {
            // The drag runs evenly from pressDistance to aimDistance: with 4 move frames k is
            // 0.25, 0.5, 0.75 and 1, so the last move already stands on the release point.
            float k = static_cast<float>(i) / static_cast<float>(bot.moveFrames);
            Move(origin + dir * (bot.pressDistance + (bot.aimDistance - bot.pressDistance) * k));
        }
        Release(origin + dir * bot.aimDistance);
        // The ball may be destroyed in flight; the weak reference then turns null, where the plain
        // pointer would dangle.
        engine::WeakRef<Ball> fired(ball);
        for (int f = 0; f < 120; ++f) {
            if (!fired.Get()) return -1;
            if (int k = chain->IndexOf(fired.Get()); k >= 0) return k;
            Frames(1);
        }
        return -1;
    }
};

// Rotates counterclockwise: {0, 1} turned by 90 gives {-1, 0}, so from straight up positive angles
// lean left and negative ones right.
engine::Vector2 Turn(engine::Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// The loaded 4 meets the chain's 4 and makes 8. Its new neighbours are 32 and 64, so nothing
// cascades and the first built value is the whole result.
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
    EXPECT_EQ(bot->Shots().merging, 1);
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

TEST(AutoplayBotTest, ABallThatMatchesNothingIsThrownWhereItPushesNobody) {
    engine::Random::SetSeed(3);
    // The chain holds no partner for the loaded 2. Index 4 is one past its last ball, behind the
    // tail; a negative index means the ball joins nowhere.
    BotHarness t({16, 32, 64, 128});
    t.player->values = {2, 2, 2};
    t.Frames(1);
    AutoplayBot::Plan plan = t.rig.bot->Choose();
    EXPECT_FALSE(plan.matches);
    EXPECT_TRUE(plan.free) << "past the chain or behind its tail, not into its middle";
    EXPECT_TRUE(plan.at < 0 || plan.at == 4) << plan.at;
}

// The bot's foresight is only worth what it agrees with the real flight: the discrete
// physics steps, the trigger heard a step late, the connector's side rule, a wall bounce, a
// zone where the ball passes under the chain.
TEST(AutoplayBotTest, ForeseesWhereAFiredBallJoinsTheChain) {
    const std::vector<LevelParams::Wall> wall = {{{{4.2f, -5.5f}, {4.2f, 1.0f}}}};
    struct Case {
        const char* name;
        std::vector<LevelParams::UndergroundZone> zones;
    };
    const Case cases[] = {
        {"a wall on the right", {}},
        {"and a zone over the chain's left half", {{true, {-2, 2}, {3, 1.2f}, {}}}},
        {"and a polygon zone below it", {{false, {}, {}, {{-4, -1}, {-1, -1}, {-2, 1}, {-4, 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int agreed = 0, tried = 0;
        std::string misses;
        // From -60 to 60 in steps of 1.7 makes 71 aims. A fresh harness is built for each, because
        // a shot changes the chain the next one would meet.
        for (float a = -60; a <= 60; a += 1.7f) {
            // Its tail well clear of the start, so a ball set behind it stays.
            BotHarness t({4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192}, wall, c.zones);
            // The chain starts at 4, so the fired 2 merges with nothing and IndexOf still finds it
            // where it joined.
            t.player->values = {2, 2, 2};
            t.Frames(1);
            AutoplayBot* bot = t.rig.bot;
            bot->SetEnabled(false);  // the test fires
            engine::Vector2 dir = Turn({0, 1}, a);
            AutoplayBot::Outcome o = bot->Foresee(dir);
            int joined = t.FireAlong(dir);
            ++tried;
            if (joined == o.at) {
                ++agreed;
            } else {
                misses += " " + std::to_string(a) + ":" + std::to_string(o.at) + "/" +
                          std::to_string(joined);
            }
        }
        EXPECT_EQ(agreed, tried) << "aim:foreseen/joined" << misses;
    }
}

// The first pass flies every fourth aim; it must find what flying every aim finds.
TEST(AutoplayBotTest, TheCoarseToFineSearchChoosesAsTheWholeFanDoes) {
    const std::vector<LevelParams::Wall> walls = {{{{4.2f, -5.5f}, {4.2f, 1.0f}}},
                                                  {{{-4.2f, -5.5f}, {-4.2f, 1.0f}}}};
    struct Case {
        std::vector<std::int32_t> chain;
        std::int32_t loaded;
    };
    const Case cases[] = {
        {{16, 2, 32, 4, 64, 8}, 4},    {{16, 2, 32, 4, 64, 8}, 8},
        {{16, 32, 64, 128}, 2},        {{2, 2, 4, 8, 16, 32, 64}, 2},
        {{64, 32, 16, 8, 4, 2, 4}, 4}, {{8, 4, 8, 4, 8, 4, 8, 4, 8, 4}, 8},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k++);
        BotHarness t(c.chain, walls);
        t.player->values = {c.loaded, 2, 2};
        t.Frames(1);
        AutoplayBot* bot = t.rig.bot;
        bot->SetEnabled(false);
        // No frame is stepped between the two searches, so they see the same chain and loaded ball
        // and differ only in the stride.
        AutoplayBot::Plan quick = bot->Choose();
        bot->coarseStride = 1;
        AutoplayBot::Plan whole = bot->Choose();
        EXPECT_EQ(quick.direction, whole.direction);
        EXPECT_EQ(quick.at, whole.at);
        EXPECT_EQ(quick.matches, whole.matches);
    }
}

TEST(AutoplayBotTest, ANoviceNeverPlansABankShot) {
    // Walls on both sides, close to the chain: many aims turn off one.
    const std::vector<LevelParams::Wall> walls = {{{{3.0f, -5.5f}, {3.0f, 1.2f}}},
                                                  {{{-3.0f, -5.5f}, {-3.0f, 1.2f}}}};
    int expertBanks = 0;
    for (float turn : {-70.0f, -50.0f, 50.0f, 70.0f}) {
        BotHarness t({16, 2, 32, 4, 64, 8}, walls);
        t.player->values = {4, 2, 2};
        t.Frames(1);
        AutoplayBot* bot = t.rig.bot;
        bot->SetEnabled(false);
        AutoplayBot::Outcome expert = bot->Foresee(Turn({0, 1}, turn));
        ASSERT_TRUE(expert.banks) << turn << ": aimed at a wall";
        bot->Apply(BotSkill::Novice());
        AutoplayBot::Outcome novice = bot->Foresee(Turn({0, 1}, turn));
        // The novice still sees the rebound; its rating drops below a wasted shot, which keeps
        // such an aim from being chosen.
        EXPECT_TRUE(novice.banks);
        EXPECT_LT(novice.rating, bot->weights.wasted) << "below a shot that merges nothing";
        EXPECT_FALSE(bot->Choose().banks);
        bot->Apply(BotSkill::Expert());
        // Counted rather than asserted per aim: a rebound may merge nothing, and one good one
        // among the four aims is enough.
        expertBanks += expert.rating > bot->weights.wasted ? 1 : 0;
    }
    EXPECT_GT(expertBanks, 0) << "the expert sees what a rebound does";
}

// A bot takes the static default when it is constructed, so the novice keeps its values after the
// default changes. The last call leaves Expert in force for whatever runs later in the process.
TEST(AutoplayBotTest, BotsStartWithTheDefaultSkill) {
    AutoplayBot::SetDefaultSkill(BotSkill::Novice());
    AutoplayBot novice;
    AutoplayBot::SetDefaultSkill(BotSkill::Expert());
    AutoplayBot expert;
    const BotSkill n = BotSkill::Novice(), e = BotSkill::Expert();
    EXPECT_EQ(novice.aimNoiseDegrees, n.aimNoiseDegrees);
    EXPECT_EQ(novice.thinkSeconds, n.thinkSeconds);
    EXPECT_EQ(novice.moveFrames, n.moveFrames);
    EXPECT_FALSE(novice.bankShots);
    EXPECT_FALSE(novice.leadTargets);
    EXPECT_EQ(expert.aimNoiseDegrees, e.aimNoiseDegrees);
    EXPECT_TRUE(expert.bankShots);
    EXPECT_EQ(BotSkill::Find("novice")->name, "novice");
    EXPECT_EQ(BotSkill::Find("nobody"), nullptr);
}

TEST(AutoplayBotTest, PredictsTheChainsMergesAndCascades) {
    // The ball `value` is inserted at index `at` of `values`, head first; `made` lists the new
    // values in order, `after` the chain once it is quiet.
    struct Case {
        const char* name;
        std::vector<std::int32_t> values;
        int at;
        std::int32_t value;
        int merges;
        std::vector<std::int32_t> made;
        bool setsOffBoost;
        std::vector<std::int32_t> after;
    };
    // In the climbing cascade 8 at index 1 gives 4, 8, 8, 16, then 4, 16, 16, then 4, 32. A boost
    // pair of 8 and 0 stays 8, which is no new value, so `made` is empty although one merge
    // counts.
    const Case cases[] = {
        {"nothing to meet", {2, 8}, 1, 4, 0, {}, false, {2, 4, 8}},
        {"a cascade climbs", {4, 8, 16}, 1, 8, 2, {16, 32}, false, {4, 32}},
        {"the head side goes first", {4, 4}, 1, 4, 1, {8}, false, {8, 4}},
        {"set behind the tail", {2, 8, 2}, 3, 2, 1, {4}, false, {2, 8, 4}},
        {"a boost merges with anything", {0, 16}, 0, 8, 1, {}, true, {8, 16}},
        {"a merge boost multiplies", {32, 1, 64}, 0, 32, 2, {64, 4096}, false, {4096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayBot::Cascade r = AutoplayBot::Predict(c.values, c.at, c.value, 2, 1);
        EXPECT_EQ(r.merges, c.merges);
        EXPECT_EQ(r.made, c.made);
        EXPECT_EQ(r.setsOffBoost, c.setsOffBoost);
        EXPECT_EQ(r.after, c.after);
    }
}

}  // namespace
}  // namespace game
