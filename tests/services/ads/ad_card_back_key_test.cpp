/*
 * Checks that the back key, pressed while the card of a rewarded ad is playing, closes the card
 * without granting the reward. SetUp requests the rewarded video and settles it, so that the test
 * has an ad to show.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/level/play_holds.h"
#include "scenes/ad_card.h"
#include "services/quorvel_ads/rewarded.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

struct AdCardBackKeyTest : AdBlockFixture {
    std::unique_ptr<Rewarded> rewarded;
    scenes::AdCard* card = nullptr;

    void SetUp() override {
        AdBlockFixture::SetUp();
        game::PlayHolds::ReleaseAll();
        rewarded = std::make_unique<Rewarded>("rew-unit", analytics, *network, world);
        auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
        card = scenes::BuildAdCard(world, canvas->transform());
        // Given as a function because no ad is showing yet when the card is built; the card gets
        // the current one whenever it asks.
        card->rewardedSource = [this] { return rewarded->ShowingAd(); };
        rewarded->RequestRewardedVideo();
        Settle();
    }
    void TearDown() override {
        game::PlayHolds::ReleaseAll();
        AdBlockFixture::TearDown();
    }
};

TEST_F(AdCardBackKeyTest, TheBackKeyClosesTheCardEarlyAndDoesNothingElse) {
    rewarded->ShowReward("revive", Note("granted"), nullptr);
    Settle(0);
    ASSERT_TRUE(card->IsPlaying());
    world.input().BackKey();
    world.Step(1.0f / 60);
    EXPECT_FALSE(card->IsPlaying());
    EXPECT_TRUE(game::PlayHolds::IsHeld(scenes::AdCard::kHoldName))
        << "the frame of the key stays the card's";
    world.Step(1.0f / 60);
    EXPECT_FALSE(game::PlayHolds::IsHeld(scenes::AdCard::kHoldName));
    Settle(0);
    // The note was passed to ShowReward to be written when the reward is granted, so a count of 0
    // after settling shows that closing early earns nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "granted"), 0);
}

}  // namespace
}  // namespace quorvel::ads
