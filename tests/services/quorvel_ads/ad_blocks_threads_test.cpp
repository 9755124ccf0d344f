#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/quorvel_ads/interstitial.h"
#include "services/quorvel_ads/rewarded.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

// Blocks on a network with the real clock and no load delay: its thread requests the next ad
// while the main loop asks whether one is loaded, which is what ThreadSanitizer should see.
struct AdBlocksThreadsTest : AdBlockFixture {
    static constexpr int kShows = 40;

    void SetUp() override {
        AdBlockFixture::SetUp();
        sdk::ads::AdNetworkSettings settings;
        settings.loadDelayMin = 0;
        settings.loadDelayMax = 0;
        settings.fillRate = 1;
        network = std::make_unique<sdk::ads::AdNetwork>("racing", settings, 5);
    }
    // Frames until `done`, with a cap so that a lost callback fails instead of hanging.
    template <class Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < 200000; ++i) {
            if (done()) return true;
            network->DrainMainThread();
            world.Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return done();
    }
};

TEST_F(AdBlocksThreadsTest, RewardedShowsBackToBack) {
    Rewarded block("rew-unit", analytics, *network, world);
    block.RequestRewardedVideo();
    int granted = 0;
    for (int show = 0; show < kShows; ++show) {
        ASSERT_TRUE(FramesUntil([&] { return block.RewardIsLoaded(); })) << show;
        block.ShowReward(
            "revive", [&granted] { ++granted; }, nullptr);
        ASSERT_NE(block.ShowingAd(), nullptr);
        block.ShowingAd()->Finish(true);
        ASSERT_TRUE(FramesUntil([&] { return granted == show + 1; })) << show;
    }
    EXPECT_FALSE(analytics.offMainLoop);
}

TEST_F(AdBlocksThreadsTest, InterstitialShowsBackToBack) {
    Interstitial block("splash", "int-unit", analytics, nullptr, *network, world);
    block.RequestInterstitial(false);
    int ended = 0;
    for (int show = 0; show < kShows; ++show) {
        ASSERT_TRUE(FramesUntil([&] { return block.InterstitialIsLoaded(); })) << show;
        block.ShowInterstitial(
            "game", [&ended] { ++ended; }, nullptr, false);
        ASSERT_NE(block.ShowingAd(), nullptr);
        block.ShowingAd()->Finish(true);
        ASSERT_TRUE(FramesUntil([&] { return ended == show + 1; })) << show;
    }
    EXPECT_FALSE(analytics.offMainLoop);
}

}  // namespace
}  // namespace quorvel::ads
