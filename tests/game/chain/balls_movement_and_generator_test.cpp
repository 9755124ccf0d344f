#include <vector>

#include <gtest/gtest.h>

#include "game/boosts/boosts_adapter.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/level/game_manager.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

using testing::ChainFixture;

class ChainTest : public ChainFixture {};

TEST_F(ChainTest, StepIsSpacingOverLengthRoundedToFourDecimals) {
    struct Case {
        float length;
        float step;
    };
    for (Case c : {Case{10, 0.035f}, Case{30, 0.0117f}}) {
        engine::World w;  // a scratch world per case
        auto* pathObj = w.CreateObject("Way");
        auto* p = pathObj->AddComponent<engine::BezierCurve>();
        p->AddPointAt({0, 0, 0});
        p->AddPointAt({c.length, 0, 0});
        auto* owner = w.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
        owner->Config = &config;
        owner->SetCurve(p);
        config.General.MaxBalls = 0;
        w.Step(1.0f / 60);
        EXPECT_FLOAT_EQ(owner->Step, c.step) << "length " << c.length;
    }
}

TEST_F(ChainTest, SpawnsUpToTheLimitOnlyAfterTheTailMovedOneSpacing) {
    Build(10);
    field->values = {2, 4, 8, 16, 32, 64};
    Frames(1);
    ASSERT_EQ(chain->Objects.size(), 1u);
    EXPECT_EQ(chain->Objects[0]->CurrentProgress(), 0.0f);
    Frames(1);
    EXPECT_EQ(chain->Objects.size(), 1u) << "the tail is still within one spacing of the start";
    Frames(600);
    EXPECT_EQ(chain->Objects.size(), 5u) << "MaxBalls";
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 4, 8, 16, 32})) << "head first";
    for (std::size_t i = 1; i < chain->Objects.size(); ++i) {
        EXPECT_GE(Progress()[i - 1] - Progress()[i], chain->Step * 0.999f);
    }
    // An insertion may take it above the limit.
    Ball* extra = NewBall(64);
    chain->Insert(true, 4, extra);
    EXPECT_EQ(chain->Objects.size(), 6u);
    Frames(60);
    EXPECT_EQ(chain->Objects.size(), 6u);
}

TEST_F(ChainTest, NothingSpawnsWhileTheChainRollsBack) {
    Build(10);
    Frames(1);
    chain->SetAllBallsSpeedCoefficient(-1);
    chain->Remove(0);
    Frames(5);
    EXPECT_TRUE(chain->Objects.empty());
    chain->SetAllBallsSpeedCoefficient(1);
    Frames(1);
    EXPECT_EQ(chain->Objects.size(), 1u);
}

TEST_F(ChainTest, RemoveClosesTheGapFromTheFront) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    Lay({2, 4, 8, 16, 32, 64}, 0.5f);
    std::vector<float> before = Progress();
    std::vector<std::int32_t> counts;
    chain->onBallsCountReached.AddListener([&](std::int32_t n) { counts.push_back(n); });
    chain->Remove(3);
    std::vector<float> after = Progress();
    ASSERT_EQ(after.size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i] - chain->Step) << i;
    EXPECT_FLOAT_EQ(after[3], before[4]);
    EXPECT_FLOAT_EQ(after[4], before[5]);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 4, 8, 32, 64}));
}

TEST_F(ChainTest, ADetachedFrontWaitsForTheRearToCatchUp) {
    config.General.MaxBalls = 0;
    Build(10);
    Frames(1);
    Lay({2, 4}, 0.6f);
    Ball* rear = NewBall(8);
    rear->SetBezierCurve(path);
    chain->Objects.push_back(rear);
    rear->SetCurrentProgress(0.3f);  // a gap behind the 4
    Frames(10);
    EXPECT_FLOAT_EQ(chain->Objects[0]->CurrentProgress(), 0.6f);
    EXPECT_FLOAT_EQ(chain->Objects[1]->CurrentProgress(), 0.6f - chain->Step);
    EXPECT_GT(rear->CurrentProgress(), 0.3f);
    Frames(600);
    EXPECT_GT(chain->Objects[0]->CurrentProgress(), 0.6f) << "moves once the rear touches";
}

TEST_F(ChainTest, ReviveRemovesTheRearHalfExceptTheTail) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(30);
    Frames(1);
    struct Case {
        int balls;
        std::vector<std::int32_t> kept;
    };
    for (Case c : {Case{10, {0, 1, 2, 3, 9}}, Case{2, {1}}}) {
        while (!chain->Objects.empty())
            chain->RemoveWithoutShift(0);
        std::vector<std::int32_t> values;
        for (int i = 0; i < c.balls; ++i)
            values.push_back(2 << i);
        Lay(values, 0.9f);
        GameManager::IsGameStopped = true;
        chain->Restore();
        std::vector<std::int32_t> expected;
        for (int i : c.kept)
            expected.push_back(values[i]);
        EXPECT_EQ(Values(), expected) << c.balls << " balls";
        EXPECT_FALSE(GameManager::IsGameStopped);
        for (std::size_t i = 1; i < chain->Objects.size(); ++i) {
            EXPECT_GE(Progress()[i - 1] - Progress()[i], chain->Step * 0.999f);
        }
    }
}

TEST_F(ChainTest, CascadeOfSixteenEightFourBuildsThirtyTwo) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    Lay({16, 8, 4}, 0.5f);
    std::vector<std::int32_t> built;
    std::vector<std::int32_t> scores;
    engine::Connection l1 =
        GameManager::OnNewBallValueGet.Connect([&](std::int32_t v) { built.push_back(v); });
    engine::Connection l2 =
        GameManager::OnScoreGetEvent.Connect([&](std::int32_t s) { scores.push_back(s); });
    float sixteenAt = chain->Objects[0]->CurrentProgress();

    Ball* fired = NewBall(8);
    chain->Insert(false, 2, fired);  // in front of the 4
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{16, 8, 8, 4}));
    EXPECT_TRUE(fired->inMerge);
    EXPECT_TRUE(chain->Objects[1]->blockMovement) << "the front 8 is frozen";
    EXPECT_FALSE(fired->blockMovement) << "the target keeps moving";
    Frames(2);  // the effect reaches its middle; the routine sees it a frame later
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{16, 16, 4}));
    EXPECT_EQ(chain->Objects[1], fired) << "the rear 8 (the fired one) survives";
    EXPECT_FLOAT_EQ(chain->Objects[0]->CurrentProgress(), sixteenAt + chain->Step - chain->Step)
        << "room was made, then the front closed up again";
    EXPECT_EQ(GameManager::Score(), 16);
    // The effect ends, a frame later the check at the new 16 finds the other one.
    Frames(6);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{32, 4}));
    EXPECT_EQ(built, (std::vector<std::int32_t>{16, 32}));
    EXPECT_EQ(scores, (std::vector<std::int32_t>{16, 48}));
    Frames(5);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{32, 4})) << "the cascade ends";
    for (Ball* b : chain->Objects)
        EXPECT_FALSE(b->inMerge);
}

TEST_F(ChainTest, GroupsFollowMatchingNeighboursAheadFirst) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    struct Case {
        std::vector<std::int32_t> chainValues;  // head first
        int index;
        std::vector<int> group;  // chain indices
    };
    const Case cases[] = {
        {{8, 4, 4}, 1, {1, 2}},   // ahead does not match: the ball behind
        {{4, 4, 4}, 1, {0, 1}},   // ahead first
        {{32, 8, 0}, 1, {1, 2}},  // a boost matches anything
        {{4, 1, 4}, 1, {0, 1}},   // default group stops at two
        {{2, 4, 8}, 1, {1}},      // nothing matches
    };
    for (const Case& c : cases) {
        while (!chain->Objects.empty())
            chain->RemoveWithoutShift(0);
        Lay(c.chainValues, 0.5f);
        std::vector<Ball*> g = chain->GetDefaultBallsMerge(c.index);
        std::vector<int> got;
        for (Ball* b : g)
            got.push_back(chain->IndexOf(b));
        EXPECT_EQ(got, c.group);
    }
    // Out-of-range indices clamp; an empty chain finds nothing.
    while (!chain->Objects.empty())
        chain->RemoveWithoutShift(0);
    EXPECT_TRUE(chain->GetDefaultBallsMerge(-1).empty());
}

TEST_F(ChainTest, BoostBallsMergeByKindProductAndReach) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);

    // A roll-back ball (kind -1, stored 0) takes an 8 inserted in front of it: 8 + 0 = 8,
    // nothing is sent out, and the boost runs after the effect.
    Lay({32}, 0.5f);
    Ball* boost = NewBall(-1);
    boost->SetBezierCurve(path);
    chain->Objects.push_back(boost);
    boost->SetCurrentProgress(0.5f - chain->Step);
    std::vector<std::int32_t> calls;
    std::vector<std::int32_t> built;
    engine::Connection c1 =
        BoostsAdapter::BoostCall.Connect([&](std::int32_t k) { calls.push_back(k); });
    engine::Connection c2 =
        GameManager::OnNewBallValueGet.Connect([&](std::int32_t v) { built.push_back(v); });
    chain->Insert(false, 1, NewBall(8));
    Frames(2);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{32, 8}));
    EXPECT_EQ(chain->Objects[1], boost) << "the boost ball is the target and shows 8";
    EXPECT_TRUE(calls.empty()) << "boost calls wait for the effect's end";
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::int32_t>{-1}));
    EXPECT_TRUE(built.empty()) << "8 is not higher than the 8 consumed";

    // 4, 1, 4 around a merge boost: three balls, the product 16 lands on the middle.
    while (!chain->Objects.empty())
        chain->RemoveWithoutShift(0);
    Lay({4, 1, 4}, 0.5f);
    float rearAt = chain->Objects[2]->CurrentProgress();
    Ball* middle = chain->Objects[1];
    std::vector<std::int32_t> popups;
    engine::Connection c3 = chain->onMergeColorAndScore.Connect(
        [&](engine::Color, std::int32_t n) { popups.push_back(n); });
    chain->CheckLine(1);
    Frames(2);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{16}));
    EXPECT_EQ(chain->Objects[0], middle);
    EXPECT_NEAR(middle->CurrentProgress(), rearAt, 1e-6) << "ends where the rear 4 was";
    EXPECT_EQ(built, (std::vector<std::int32_t>{16}));
    EXPECT_EQ(popups, (std::vector<std::int32_t>{16})) << "the pop-up reads what was scored";

    // A merge boost at the head pairs with the ball behind it.
    Frames(3);
    while (!chain->Objects.empty())
        chain->RemoveWithoutShift(0);
    Lay({1, 8, 2}, 0.5f);
    EXPECT_EQ(chain->GetBoostBallsMerge(0).size(), 2u);
    chain->CheckLine(0);
    Frames(2);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{8, 2}));
}

TEST_F(ChainTest, InsertingBehindATailAtTheStartDropsTheNewBall) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    Lay({2, 4}, chain->Step * 1.5f);  // the tail sits half a spacing from the start
    std::vector<float> before = Progress();
    Ball* fired = NewBall(64);
    engine::WeakRef<Ball> firedRef(fired);
    chain->Insert(true, 1, fired);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 4}));
    EXPECT_FLOAT_EQ(Progress()[0], before[0] + chain->Step);
    EXPECT_FLOAT_EQ(Progress()[1], before[1] + chain->Step);
    Frames(1);
    EXPECT_FALSE(firedRef) << "destroyed";
}

TEST_F(ChainTest, AShotDroppedBehindTheTailStillChecksTheTail) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    Lay({2, 4, 4}, chain->Step * 2.5f);  // the tail half a spacing from the start
    Ball* fired = NewBall(64);
    chain->Insert(true, 2, fired);  // behind the tail: set below the start, dropped
    Frames(6);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 8})) << "the 4s met at the tail";
    EXPECT_EQ(GameManager::Score(), 8);
}

bool AllPowersOfTwoOrBoosts(const std::vector<std::int32_t>& values) {
    for (std::int32_t v : values) {
        if (v > 1 && (v & (v - 1)) != 0) return false;
    }
    return true;
}

TEST_F(ChainTest, AReviveOverARunningMergeChecksItsBallsAgain) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(30);
    Frames(1);
    // The revive keeps the head four and the tail: 2, 16, 16, 4 and 512.
    Lay({2, 16, 16, 4, 256, 8, 32, 64, 128, 512}, 0.9f);
    chain->CheckLine(1);  // the 16s start to merge
    ASSERT_TRUE(chain->Objects[1]->inMerge);
    chain->Restore();  // before the middle: the merge is ended
    Frames(8);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 32, 4, 512}));
    EXPECT_EQ(GameManager::Score(), 32);
    for (std::size_t i = 1; i < chain->Objects.size(); ++i)
        EXPECT_NE(Values()[i - 1], Values()[i]) << "no equal neighbours left unmerged";
}

// A group ball that leaves the chain before the middle (off screen, rolled back past the
// start): what is left merges if it is still a group (the target and BallsMerge balls),
// else the merge is called off and its balls are checked again.
TEST_F(ChainTest, AGroupThatLosesABallBeforeItsMiddleMergesOnlyWhatIsStillAGroup) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    struct Case {
        const char* what;
        std::vector<std::int32_t> values;
        int check;   // where the merge starts
        int leaves;  // the chain index of the ball taken away at once
        std::vector<std::int32_t> after;
        std::int32_t score;
    };
    const Case cases[] = {
        // 8, 8 merging; the front 8 leaves: the rear one is alone, then meets the 8 behind.
        {"pair, the front leaves", {2, 8, 8, 8}, 1, 1, {2, 16}, 16},
        // The target (the rear 8) leaves: nothing merges, the front 8 is checked again.
        {"pair, the target leaves", {2, 8, 8, 4}, 1, 2, {2, 8, 4}, 0},
        // 4, 1, 4 around a merge boost; the front 4 leaves: 1 and 4 still merge, into 4.
        {"boost trio, a side leaves", {32, 4, 1, 4, 2}, 2, 1, {32, 4, 2}, 0},
        // Nothing leaves: the whole group gives the usual result.
        {"whole trio", {32, 4, 1, 4, 2}, 2, -1, {32, 16, 2}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!chain->Objects.empty())
            chain->RemoveWithoutShift(0);
        GameManager::SetScore(0);
        Lay(c.values, 0.8f);
        chain->CheckLine(c.check);
        if (c.leaves >= 0) chain->Remove(c.leaves);
        Frames(10);
        EXPECT_EQ(Values(), c.after);
        EXPECT_EQ(GameManager::Score(), c.score);
        for (Ball* b : chain->Objects) {
            EXPECT_FALSE(b->inMerge);
            EXPECT_FALSE(b->blockMovement);
        }
    }
}

// A second shot in front of a boost ball while the boost's own merge runs: the boost is
// stepped over, not matched through, so the 4 does not merge with the 2 behind it.
TEST_F(ChainTest, AShotBesideABoostInAMergeNeverSumsANonPowerOfTwo) {
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    Frames(1);
    Lay({32}, 0.5f);
    Ball* boost = NewBall(-1);  // a roll-back ball: stored 0
    boost->SetBezierCurve(path);
    chain->Objects.push_back(boost);
    boost->SetCurrentProgress(0.5f - chain->Step);
    Ball* tail = NewBall(2);
    tail->SetBezierCurve(path);
    chain->Objects.push_back(tail);
    tail->SetCurrentProgress(0.5f - 2 * chain->Step);
    std::vector<std::int32_t> built;
    engine::Connection l =
        GameManager::OnNewBallValueGet.Connect([&](std::int32_t v) { built.push_back(v); });

    chain->Insert(false, 1, NewBall(2));  // in front of the boost: 2 and the boost merge
    ASSERT_TRUE(boost->inMerge);
    chain->Insert(false, 2, NewBall(4));  // in front of the boost again, at once
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_TRUE(AllPowersOfTwoOrBoosts(Values())) << "frame " << i;
    }
    EXPECT_TRUE(AllPowersOfTwoOrBoosts(built));
    EXPECT_EQ(GameManager::Score() % 2, 0);
}

}  // namespace
}  // namespace game
