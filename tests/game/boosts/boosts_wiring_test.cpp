/*
 * Plays real merges on a laid chain under the shipped boost settings. A ball fired in beside a
 * boost ball merges with it, which starts the boost through the adapter; the chain's speed
 * coefficient then eases to the entry's target, holds and returns to 1. Waits are worked out from
 * the loaded entries, so they follow the shipped values. The chain has to be built and the
 * settings loaded before WireBoosts, which takes both.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boost_idle.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/boosts_config.h"
#include "game/boosts/rollback_arrow.h"
#include "game/boosts/timer_visual.h"
#include "scenes/boosts_wiring.h"

#include "tests/game/chain/chain_fixture.h"

namespace game::testing {
namespace {

// The level scene's boosts on a real chain: a boost ball merged through the frame loop changes
// the chain's speed as the shipped boosts say, then gives it back.
class BoostsWiringTest : public ChainFixture {
protected:
    BoostsConfig boosts;
    scenes::BoostsWiring wiring;

    void SetUp() override {
        ChainFixture::SetUp();
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        boosts = BoostsConfig::Load();
        config.General.MaxBalls = 0;  // no spawning: the laid chain is the whole chain
        config.General.BallSpeed = 0.5f;
        Build(10);
        wiring = scenes::WireBoosts(world, *chain, boosts);
        Frames(1);
    }
    // Rounds to the nearest frame: 0.55 s becomes 33 frames even if the product falls just short
    // of 33.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    /// 32 ahead of a boost ball of `kind`, an 8 fired in front of the boost: they merge and the
    /// boost runs once the effect has ended (two frames here).
    Ball* MergeBoost(std::int32_t kind) {
        Lay({32}, 0.5f);
        Ball* boost = NewBall(kind);
        boost->SetBezierCurve(path);
        chain->Objects.push_back(boost);
        // One Step behind the 32; the 8 then goes in at index 1, between the two.
        boost->SetCurrentProgress(0.5f - chain->Step);
        chain->Insert(false, 1, NewBall(8));
        Frames(4);
        return boost;
    }
};

TEST_F(BoostsWiringTest, EachBoostBallChangesTheChainsSpeedForItsTime) {
    for (std::int32_t kind : {-2, 0, -1}) {
        SCOPED_TRACE(kind);
        const BoostEntry& e = *boosts.Find(kind);
        // The chain and the adapter serve all three rounds, so balls left from the last kind are
        // cleared first.
        while (!chain->Objects.empty())
            chain->RemoveWithoutShift(0);
        Ball* boost = MergeBoost(kind);
        ASSERT_TRUE(wiring.adapter->someBoostActive);
        auto* idle = boost->gameObject().GetComponent<BoostIdle>();
        ASSERT_NE(idle, nullptr) << "chain balls get their boost side";
        EXPECT_EQ(idle->RunningBlinks(), 0u) << "the merged ball holds an 8 now: no blinking";
        auto timers = world.FindObjectsOfType<TimerVisual>();
        ASSERT_EQ(timers.size(), 1u) << "a timer rises from the used ball";
        // The label shows whole seconds. By default nearbyint takes halves to the even number, so
        // 4.5 would be expected as "4 sec" and 5.5 as "6 sec".
        EXPECT_EQ(timers[0]->timerText->text,
                  std::to_string(static_cast<int>(std::nearbyint(e.actionTime))) + " sec");
        EXPECT_EQ(boost->gameObject().GetComponent<RollbackArrow>()->WasLaunched(), kind == -1);

        // The extra 0.05 s carries the chain past the ease-in before the head is noted, so the
        // distance measured next is covered at the target speed alone.
        Seconds(e.switchDuration + 0.05f);
        float head = chain->Objects[0]->CurrentProgress();
        Seconds(e.actionTime / 2);
        EXPECT_FLOAT_EQ(chain->AllBallsSpeedCoefficient(), e.targetSpeed) << e.Boost;
        float moved = chain->Objects[0]->CurrentProgress() - head;
        if (e.Boost == "Stop") {
            EXPECT_EQ(moved, 0) << "the chain stands";
        } else if (e.Boost == "Rollback") {
            EXPECT_LT(moved, 0) << "the chain goes back";
        } else {
            EXPECT_GT(moved, 0) << "the slowed chain still moves";
        }
        // The second half of the hold and the ease-out. With the waits above this makes actionTime
        // + 2 x switchDuration + 0.05 s, just past the boost's end.
        Seconds(e.switchDuration + e.actionTime / 2);
        EXPECT_FLOAT_EQ(chain->AllBallsSpeedCoefficient(), 1);
        EXPECT_FALSE(wiring.adapter->someBoostActive);
    }
}

TEST_F(BoostsWiringTest, TwoBoostBallsInOneMergeRunOne) {
    Lay({2}, 0.5f);
    for (std::int32_t kind : {-2, 0}) {
        Ball* b = NewBall(kind);
        b->SetBezierCurve(path);
        chain->Objects.push_back(b);
        // The size already counts the new ball, so the first boost ball sits at 0.5 - Step and the
        // second at 0.5 - 2 x Step.
        b->SetCurrentProgress(0.5f - static_cast<float>(chain->Objects.size() - 1) * chain->Step);
    }
    chain->CheckLine(2);  // the two boost balls (both stored 0) pair up
    Frames(4);
    Seconds(boosts.Find(-2)->switchDuration + 0.1f);
    EXPECT_FLOAT_EQ(chain->AllBallsSpeedCoefficient(), boosts.Find(-2)->targetSpeed)
        << "the first kind of the group runs; the second finds it busy and is dropped";
}

TEST_F(BoostsWiringTest, AWindowOpenedMidBoostFreezesIt) {
    MergeBoost(-1);
    const BoostEntry& e = *boosts.Find(-1);
    Seconds(e.switchDuration + 0.1f);
    PlayHolds::Hold("Pause Window");
    // Longer than the whole boost, so it would be over by now if its clock had kept running.
    Seconds(e.actionTime + 2 * e.switchDuration + 1);
    EXPECT_FLOAT_EQ(chain->AllBallsSpeedCoefficient(), e.targetSpeed);
    EXPECT_TRUE(wiring.adapter->someBoostActive);
    PlayHolds::Release("Pause Window");
    // About 0.1 s of the hold was spent before the window opened, so this covers the rest of it
    // and the ease-out.
    Seconds(e.actionTime + e.switchDuration);
    EXPECT_FLOAT_EQ(chain->AllBallsSpeedCoefficient(), 1);
}

}  // namespace
}  // namespace game::testing
