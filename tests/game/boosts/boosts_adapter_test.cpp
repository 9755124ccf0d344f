/*
 * Checks how one adapter shares out boosts by kind through static events. Tests raise BoostCall
 * with a kind instead of calling the adapter, and its busy flag decides whether the call starts a
 * boost or is dropped. DurationOf is answered by the same adapter for as long as it lives.
 */
#include <gtest/gtest.h>

#include "game/boosts/slowdown.h"
#include "game/boosts/stop.h"
#include "game/chain/union.h"

#include "tests/game/boosts/boost_fixture.h"

namespace game::testing {
namespace {

class BoostsAdapterTest : public BoostFixture {
protected:
    BoostsAdapter* adapter = nullptr;
    Slowdown* slow = nullptr;
    Stop* stop = nullptr;

    void SetUp() override {
        BoostFixture::SetUp();
        // With 0.25 s of easing on each side of the 2 s action, the slow-down keeps the adapter
        // busy for 2.5 s.
        slow = MakeSpeedBoost<Slowdown>(0.5f, 2, 0.25f);
        stop = MakeSpeedBoost<Stop>(0, 3, 0.5f);
        auto* u = world.CreateObject("Union")->AddComponent<Union>();
        adapter = world.CreateObject("Boosts")->AddComponent<BoostsAdapter>();
        adapter->boosts = {{-2, slow}, {0, stop}, {1, u}};
        world.Step(1.0f / 60.0f);  // the adapter subscribes when it starts
    }
};

TEST_F(BoostsAdapterTest, RunsOneBoostAtATime) {
    BoostsAdapter::BoostCall.Raise(-2);
    BoostsAdapter::BoostCall.Raise(0);  // merged alongside: dropped
    EXPECT_TRUE(adapter->someBoostActive);
    Seconds(1);
    EXPECT_FLOAT_EQ(Speed(), 0.5f) << "the slow-down runs, not the stop";
    BoostsAdapter::BoostCall.Raise(0);  // still busy: dropped
    // Together with the first second this makes 2.6 s, just past the slow-down's 2.5 s.
    Seconds(1.6f);
    EXPECT_FALSE(adapter->someBoostActive);
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_FALSE(stop->IsRunning());
    BoostsAdapter::BoostCall.Raise(0);  // free again
    Seconds(1);
    EXPECT_FLOAT_EQ(Speed(), 0);
}

TEST_F(BoostsAdapterTest, AKindWithoutABoostDoesNothing) {
    // Kind -1 has no entry in the adapter's list.
    BoostsAdapter::BoostCall.Raise(-1);
    EXPECT_FALSE(adapter->someBoostActive);
    EXPECT_EQ(BoostsAdapter::DurationOf(-1), 0);
    // The union ends at once, so it never blocks the next boost.
    BoostsAdapter::BoostCall.Raise(1);
    EXPECT_FALSE(adapter->someBoostActive);
}

TEST_F(BoostsAdapterTest, AnswersDurationsWhileItLives) {
    EXPECT_FLOAT_EQ(BoostsAdapter::DurationOf(-2), 2);
    EXPECT_FLOAT_EQ(BoostsAdapter::DurationOf(0), 3);
    EXPECT_FLOAT_EQ(BoostsAdapter::DurationOf(1), 0) << "the union has no duration";
    world.Destroy(&adapter->gameObject());
    // The step lets the destruction take effect. The duration hook and the BoostCall listener are
    // static, so they would outlive the adapter if it did not remove them.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(BoostsAdapter::onGetDuration);
    EXPECT_EQ(BoostsAdapter::DurationOf(-2), 0);
    EXPECT_EQ(BoostsAdapter::BoostCall.Count(), 0u);
}

}  // namespace
}  // namespace game::testing
