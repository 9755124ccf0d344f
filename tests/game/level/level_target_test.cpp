/*
 * Tests how LevelTarget decides the value of the next ball: an ordinary one drawn from the current
 * level's mix, or a boost. The level comes from a counter in Prefs, and a count of field draws
 * sets the boost chance, with the fifth draw as the turning point. StartLevel stores the counter,
 * adds a LevelTarget and steps the world once so that it starts. The store outlives the scenes of
 * a test, so marks for boosts already forced carry over, as they would between real levels.
 */
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/chain/ball.h"
#include "game/chain/queue_ball.h"
#include "game/economy/prefs_keys.h"
#include "game/level/level_target.h"

namespace game {
namespace {

using Mix = std::vector<LevelParams::BallProbability>;

// The single value has a share of 100, so ordinary draws are certain. Shoot balls get the double:
// Level(4) gives 4 on the field and 8 to shoot, which also shows which of the two mixes was used.
LevelParams Level(std::int32_t onlyValue, bool appearBoost = false) {
    LevelParams p;
    p.TargetBallsValues = {64};
    // One value per level, so a draw tells which level's mix was used.
    p.FieldBallsConditions = {{onlyValue, 100}};
    p.ShootBallsConditions = {{onlyValue * 2, 100}};
    p.AppearBoost = appearBoost;
    return p;
}

struct LevelTargetTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    LevelTarget* target = nullptr;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // A fixed seed keeps the random draws the same from run to run.
        engine::Random::SetSeed(7);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // A level scene at the stored counter `level`, started by one frame.
    LevelTarget* StartLevel(std::int32_t level, std::vector<LevelParams> levels) {
        // Written before the step below, which starts the component: starting counts the boosts
        // unlocked up to this level.
        store.SetInt(PrefsKeys::Level, level);
        // Targets from earlier calls stay in the world; `target` refers to the newest.
        target = world.CreateObject("Level Target")->AddComponent<LevelTarget>();
        target->levels = std::move(levels);
        world.Step(1.0f / 60);
        return target;
    }
    // Four levels; the second and the fourth bring a boost kind.
    static std::vector<LevelParams> FourLevels() {
        return {Level(2), Level(4, true), Level(8), Level(16, true)};
    }
    // A draw moves the generate counter on, so tests also call this to reach a certain point in
    // the boost rhythm.
    std::vector<std::int32_t> FieldDraws(int n) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < n; ++i)
            out.push_back(target->GetFieldBallValue());
        return out;
    }
};

TEST_F(LevelTargetTest, DrawOwnersFollowTheRunningSumOfPercentages) {
    const Mix halves = {{64, 50}, {128, 50}};
    const Mix zeroFirst = {{2, 0}, {4, 100}};
    const Mix short80 = {{8, 50}, {16, 30}, {32, 0}};
    struct Case {
        const Mix* mix;
        int n;
        std::int32_t value;
    };
    // Draws run from 0 to 99 and take the first entry whose running sum is greater than the draw.
    // For 50/50, 49 is below 50 and gives 64, while 50 needs the sum of 100 and gives 128. With a
    // leading share of 0, draw 0 is not below 0, so that entry is passed over.
    const Case cases[] = {
        {&halves, 0, 64},   {&halves, 49, 64},  {&halves, 50, 128},
        {&halves, 99, 128}, {&zeroFirst, 0, 4}, {&zeroFirst, 99, 4},
        {&short80, 79, 16}, {&short80, 80, 16},  // past the last range: the last value with a share
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelTarget::ValueForDraw(*c.mix, c.n), c.value) << "draw " << c.n;
    // An empty mix has nothing to draw from and falls back to 2.
    EXPECT_EQ(LevelTarget::ValueForDraw({}, 37), 2);

    // Through the generator: a zero share is never drawn, and shoot draws are not counted.
    StartLevel(0, {Level(2)});
    // Changed after the start: the mix is read at draw time, so no restart is needed.
    target->levels[0].ShootBallsConditions = zeroFirst;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(target->GetShootBallValue());
    EXPECT_EQ(seen, (std::set<std::int32_t>{4}));
    EXPECT_EQ(target->generateCounter(), 0);
    target->levels[0].FieldBallsConditions.clear();
    EXPECT_EQ(target->GetFieldBallValue(), 2);
    // The fallback value still counts as a field draw.
    EXPECT_EQ(target->generateCounter(), 1);
}

TEST_F(LevelTargetTest, GenerateCounterSetsTheBoostChance) {
    StartLevel(0, {Level(2)});
    target->boostAppearProbability = 35;
    struct Case {
        std::int32_t before, v, after;
    };
    // At counters 0 and 3 the chance is cleared, 4 makes it certain, 5 sets it to
    // boostAppearProbability, and 6 and 40 leave it alone. That is why 12 survives in the last two
    // cases.
    const Case cases[] = {{77, 0, 0}, {77, 3, 0},  {0, 4, 100},
                          {0, 5, 35}, {12, 6, 12}, {12, 40, 12}};
    for (const Case& c : cases) {
        target->inGameBoostAppearProbability = c.before;
        target->SetGenerateCounter(c.v);
        EXPECT_EQ(target->inGameBoostAppearProbability, c.after) << "counter " << c.v;
        EXPECT_EQ(target->generateCounter(), c.v);
    }
}

TEST_F(LevelTargetTest, CurrentLevelPicksTheParametersAndPastTheEndTheLastLevel) {
    struct Case {
        std::int32_t stored, field, availableBoosts;
    };
    // availableBoosts counts the levels with AppearBoost from the first up to and including the
    // current one: 0, 1, 1, 2 for the four levels. A counter past the end, such as 9, uses the
    // last level, and a negative one the first.
    const Case cases[] = {{0, 2, 0},
                          {1, 4, 1},
                          {2, 8, 1},
                          {3, 16, 2},
                          {9, 16, 2},
                          {-3, 2, 0},
                          {std::numeric_limits<std::int32_t>::max(), 16, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StartLevel(c.stored, FourLevels());
        // With no kinds unlocked a field draw cannot turn into a boost, which would hide the mix
        // value.
        target->availableBoostCount = 0;  // this case is about the mixes
        EXPECT_EQ(target->GetFieldBallValue(), c.field);
        EXPECT_EQ(target->GetShootBallValue(), c.field * 2);
        // Counted again at a fresh start of the level object.
        target->Start();
        EXPECT_EQ(target->availableBoostCount, c.availableBoosts);
        EXPECT_EQ(target->inGameBoostAppearProbability, 0);
    }
    store.SetInt(PrefsKeys::Level, std::numeric_limits<std::int32_t>::max());
    // The largest stored counter is read as one less, so adding 1 for display cannot overflow.
    EXPECT_EQ(LevelTarget::CurrentLevel() + 1, std::numeric_limits<std::int32_t>::max())
        << "the level number of a counter at the top still fits";
    store.SetInt(PrefsKeys::Level, -3);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 0) << "a negative stored counter reads as 0";
    LevelTarget::SetCurrentLevel(-3);
    // The default of 99 tells a stored 0 from a missing entry.
    EXPECT_EQ(store.GetInt(PrefsKeys::Level, 99), 0);
}

TEST_F(LevelTargetTest, BoostRhythmForcesTheNewestKindOncePerInstallation) {
    StartLevel(3, FourLevels());
    ASSERT_EQ(target->availableBoostCount, 2);
    // Marks are numbered from 0, so with two kinds unlocked the newest has mark 1.
    const std::string mark = PrefsKeys::NeccesserySpawn(1);

    // Draws 1 to 4 are ordinary, the fifth is the newest kind (0), then 20 % per draw.
    EXPECT_EQ(FieldDraws(4), (std::vector<std::int32_t>{16, 16, 16, 16}));
    EXPECT_EQ(target->inGameBoostAppearProbability, 100);
    EXPECT_EQ(target->GetFieldBallValue(), 0);
    EXPECT_EQ(store.GetInt(mark, 0), 1);
    EXPECT_EQ(target->generateCounter(), 5);
    // The forced boost is over, and the chance drops to the target's own boostAppearProbability,
    // here 20.
    EXPECT_EQ(target->inGameBoostAppearProbability, 20);

    // Every later boost is one of the two unlocked kinds, -2 or 0, never -1 or 1.
    target->boostAppearProbability = 100;
    // By now the counter is past the point where the rhythm sets the chance, so 100 holds and all
    // 200 draws are boosts. Kinds do not unlock in numeric order: with two available they are -2
    // and 0.
    target->inGameBoostAppearProbability = 100;
    std::vector<std::int32_t> later = FieldDraws(200);
    EXPECT_EQ(std::set<std::int32_t>(later.begin(), later.end()), (std::set<std::int32_t>{-2, 0}));

    // Another level scene: the fifth draw is a boost again, but no longer forced. With the
    // mark set a seed can give -2 at the fifth draw; across seeds both kinds appear.
    std::set<std::int32_t> fifth;
    // One seed can show just one of the two kinds at the fifth draw, so many are tried. The mark
    // written above is still in the store, and that is what frees the choice.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::SetSeed(seed);
        StartLevel(3, FourLevels());
        FieldDraws(4);
        fifth.insert(target->GetFieldBallValue());
    }
    EXPECT_EQ(fifth, (std::set<std::int32_t>{-2, 0}));
    EXPECT_EQ(store.GetInt(PrefsKeys::NeccesserySpawn(0), 0), 0) << "only the newest kind's mark";
}

TEST_F(LevelTargetTest, ABoostOnThePathOrWaitingOnAQueueWayHoldsTheNextOneBack) {
    StartLevel(3, FourLevels());
    Ball* ball = world.CreateObject("Ball")->AddComponent<Ball>();
    QueueBall* waiting = world.CreateObject("Queue Ball")->AddComponent<QueueBall>();
    world.Step(1.0f / 60);
    ball->SetCurrentValue(-1);  // stored as 0: a boost
    waiting->SetCurrentValue(4);
    ASSERT_TRUE(ball->IsBoost());

    // The fifth draw would have been the forced boost. With one already on the path it gives an
    // ordinary 16, yet the rhythm moves on and the chance becomes 20.
    EXPECT_EQ(FieldDraws(5), (std::vector<std::int32_t>{16, 16, 16, 16, 16}));
    EXPECT_EQ(target->inGameBoostAppearProbability, 20);
    // The mark stays unset, so the forced appearance is not used up by a draw that was held back.
    EXPECT_EQ(store.GetInt(PrefsKeys::NeccesserySpawn(1), 0), 0) << "nothing forced";

    target->inGameBoostAppearProbability = 100;
    ball->SetCurrentValue(8);
    // The ball on the path is now ordinary, so the waiting one, whose value of 1 is a boost, must
    // block the draw by itself.
    waiting->SetCurrentValue(1);
    EXPECT_EQ(target->GetFieldBallValue(), 16);
    waiting->SetCurrentValue(2);
    // Boosts are values up to 1 and ordinary balls start at 2, so this accepts whichever kind is
    // drawn.
    EXPECT_LE(target->GetFieldBallValue(), 1);
}

TEST_F(LevelTargetTest, FirstLevelNeverBoosts) {
    std::vector<LevelParams> levels = FourLevels();
    levels[0].AppearBoost = true;
    StartLevel(0, levels);
    ASSERT_EQ(target->availableBoostCount, 1);
    // Everything is turned in favour of a boost: all kinds unlocked, a chance of 100, and the
    // counter put back to 4 before each draw. The value stays 2 because the stored level is 0.
    target->availableBoostCount = 4;
    target->boostAppearProbability = 100;
    for (int i = 0; i < 50; ++i) {
        target->SetGenerateCounter(4);
        EXPECT_EQ(target->GetFieldBallValue(), 2);
    }
}

TEST_F(LevelTargetTest, MoreBoostLevelsThanKindsStayWithinTheFourKinds) {
    std::vector<LevelParams> levels;
    for (int i = 0; i < 6; ++i)
        levels.push_back(Level(4, true));
    StartLevel(5, levels);
    ASSERT_EQ(target->availableBoostCount, 6);
    FieldDraws(4);
    // Six levels unlock boosts but there are four kinds, so the count of 6 is limited when a kind
    // is picked. The mark follows the limited index, 3, and not 5.
    EXPECT_EQ(target->GetFieldBallValue(), 1) << "the newest of the four kinds";
    EXPECT_EQ(store.GetInt(PrefsKeys::NeccesserySpawn(3), 0), 1);
    target->inGameBoostAppearProbability = 100;
    target->boostAppearProbability = 100;
    std::vector<std::int32_t> later = FieldDraws(200);
    EXPECT_EQ(std::set<std::int32_t>(later.begin(), later.end()),
              (std::set<std::int32_t>{-2, -1, 0, 1}));
}

TEST_F(LevelTargetTest, TestSequenceWrapsAndCountsNoFieldDraws) {
    StartLevel(3, FourLevels());
    target->testSequence = true;
    target->testSequenceList = {8, 0, 32};
    // The list is handed out as written, the 0 included, and starts over after its third entry.
    // These draws leave the generate counter alone, so the boost rhythm does not advance.
    EXPECT_EQ(FieldDraws(7), (std::vector<std::int32_t>{8, 0, 32, 8, 0, 32, 8}));
    EXPECT_EQ(target->generateCounter(), 0);

    // An empty list gives the plain 2, with no entry to wrap round to.
    target->testSequenceList.clear();
    EXPECT_EQ(target->GetFieldBallValue(), 2);
}

TEST_F(LevelTargetTest, NoLevelsGiveThePlainValue) {
    StartLevel(4, {});
    // With no levels 0 is returned although it is not a valid index. CurrentParams therefore has
    // to answer null, and both draws fall back to 2.
    EXPECT_EQ(target->ClampForList(4), 0);
    EXPECT_EQ(target->CurrentParams(), nullptr);
    EXPECT_EQ(target->GetShootBallValue(), 2);
    EXPECT_EQ(target->GetFieldBallValue(), 2);
}

}  // namespace
}  // namespace game
