/*
 * Plays the ad card over real rewarded and interstitial blocks on the test network. A block's Show
 * call makes an ad current, the card picks it up on a world step and holds play, and either the
 * countdown or Close ends it. The block's callbacks then reach the shared journal once Settle has
 * drained the network, so the tests look there only after settling.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game/level/play_holds.h"
#include "scenes/ad_card.h"
#include "services/quorvel_ads/interstitial.h"
#include "services/quorvel_ads/rewarded.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

// The card over real blocks: what the player sees decides what the block reports.
struct AdCardTest : AdBlockFixture {
    std::unique_ptr<Rewarded> rewarded;
    std::unique_ptr<Interstitial> interstitial;
    scenes::AdCard* card = nullptr;

    void SetUp() override {
        AdBlockFixture::SetUp();
        // Holds are global, so one left by another test would falsify the checks on held play.
        game::PlayHolds::ReleaseAll();
        rewarded = std::make_unique<Rewarded>("rew-unit", analytics, *network, world);
        interstitial = std::make_unique<Interstitial>("splash", "int-unit", analytics, nullptr,
                                                      *network, world);
        auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
        card = scenes::BuildAdCard(world, canvas->transform());
        // The card gets functions rather than an ad, because the current ad changes with each show
        // and is null between shows.
        card->rewardedSource = [this] { return rewarded->ShowingAd(); };
        card->interstitialSource = [this] { return interstitial->ShowingAd(); };
        rewarded->RequestRewardedVideo();
        interstitial->RequestInterstitial(false);
        Settle();
    }
    void TearDown() override {
        game::PlayHolds::ReleaseAll();
        AdBlockFixture::TearDown();
    }
    // Steps in quarter seconds, which add up exactly in a float; Seconds(3) runs 12 frames.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 0.25f)
            world.Step(0.25f);
    }
};

TEST_F(AdCardTest, ARewardedAdWatchedToTheEndGrants) {
    rewarded->ShowReward("revive", Note("granted"), nullptr);
    Settle(0);  // the network's own thread reports the impression
    ASSERT_TRUE(card->IsPlaying());
    EXPECT_TRUE(game::PlayHolds::IsHeld(scenes::AdCard::kHoldName));
    EXPECT_TRUE(card->panel->activeSelf());
    EXPECT_EQ(card->countdownText->text, "Reward in 15");
    // The extra half second carries the countdown past its end instead of stopping right at it.
    Seconds(card->rewardedSeconds + 0.5f);
    Settle(0);
    EXPECT_FALSE(card->IsPlaying());
    EXPECT_FALSE(game::PlayHolds::IsHeld(scenes::AdCard::kHoldName));
    EXPECT_FALSE(card->panel->activeSelf());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "granted"), 1);
}

TEST_F(AdCardTest, ClosingEarlyGrantsNothingAndFreesPlay) {
    rewarded->ShowReward("revive", Note("granted"), nullptr);
    world.Step(1.0f / 60.0f);
    Seconds(3);
    card->Close();
    // Delivers any callback still queued, so the missing "granted" below means that none was sent.
    Settle(0);
    EXPECT_FALSE(game::PlayHolds::IsHeld(scenes::AdCard::kHoldName));
    for (const std::string& line : journal)
        EXPECT_NE(line, "granted");
}

// Closing early costs the player a reward but not the interstitial's caller, who still gets the
// end callback and no failure.
TEST_F(AdCardTest, AnInterstitialEndsWithItsCaller) {
    interstitial->ShowInterstitial("game", Note("end"), Note("fail"), false);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(card->IsPlaying());
    EXPECT_EQ(card->countdownText->text, "Ends in 5");
    card->Close();
    Settle(0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "end"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "fail"), journal.end());
    EXPECT_FALSE(game::PlayHolds::AnyHeld());
}

}  // namespace
}  // namespace quorvel::ads
