/*
 * Checks the rewarded block from request to grant: a show reports its start and revenue, and only
 * an ad watched to the end reports the show, raises the stored counter and calls the grant
 * callback. Closing the ad, early or not, requests the next one. Tests load first, show, let
 * revenue arrive with Settle(0), finish the ad by hand and settle again, because the results of
 * the close are delivered from the main loop.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/rewarded.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

struct RewardedTest : AdBlockFixture {
    std::unique_ptr<Rewarded> block;

    void Make() { block = std::make_unique<Rewarded>("rew-unit", analytics, *network, world); }
    void Loaded() {
        Make();
        block->RequestRewardedVideo();
        Settle();
        ASSERT_TRUE(block->RewardIsLoaded());
    }
};

TEST_F(RewardedTest, WatchedToTheEndGrantsOnTheMainLoopAndRequestsTheNextAd) {
    Loaded();
    // Declared before the connection, so it outlives the listener that writes to it.
    std::vector<std::string> paid;
    auto connection = block->AddListenerOnPaidEvent(
        [&paid](const RevenueReport& r, const std::string& unit, const std::string& kind) {
            paid.push_back(std::to_string(r.valueMicros) + " " + unit + " " + kind);
        });
    block->ShowReward("revive", Note("granted"), Note("not loaded"));
    ASSERT_NE(block->ShowingAd(), nullptr);
    Settle(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"ad_rew_start placement_id=rew-unit reward=revive",
                                                 "ad_rew_paid placement_id=rew-unit price=0.015 "
                                                 "reward=revive"}));
    block->ShowingAd()->Finish(true);
    Settle(0);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2], "ad_rew_show placement_id=rew-unit reward=revive");
    EXPECT_EQ(journal[3], "granted");
    EXPECT_FALSE(analytics.offMainLoop);
    EXPECT_EQ(engine::Prefs::GetInt("RewardedCounter"), 1);
    // Listeners get the raw amount while analytics gets the converted price: 15000 micros divided
    // by 1000000 is the 0.015 in the journal.
    EXPECT_EQ(paid, (std::vector<std::string>{"15000 rew-unit rewarded"}));
    EXPECT_EQ(Dispatchers("R Dispatcher") + Dispatchers("P Dispatcher"), 0u);
    Settle();
    EXPECT_TRUE(block->RewardIsLoaded()) << "the closed ad requested the next one";
}

TEST_F(RewardedTest, ClosedEarlyGrantsNothing) {
    Loaded();
    block->ShowReward("x2_coins", Note("granted"), Note("not loaded"));
    block->ShowingAd()->Finish(false);
    Settle(0);
    Settle();
    // Lines are searched instead of compared as a whole, because the start of the show may still
    // be reported; only the grant and the finished show are forbidden.
    for (const std::string& line : journal) {
        EXPECT_EQ(line.find("granted"), std::string::npos);
        EXPECT_EQ(line.find("ad_rew_show"), std::string::npos);
    }
    EXPECT_EQ(engine::Prefs::GetInt("RewardedCounter"), 0);
    EXPECT_TRUE(block->RewardIsLoaded());
}

TEST_F(RewardedTest, NothingLoadedFailsThenTellsTheCaller) {
    sdk::ads::AdNetworkSettings settings;
    settings.fillRate = 0;
    MakeNetwork(settings);
    Make();
    block->RequestRewardedVideo();
    Settle();
    block->ShowReward("revive", Note("granted"), Note("not loaded"));
    // A null callback is allowed: the failure is still reported to analytics and nothing is called
    // after it.
    block->ShowReward("add_money", Note("granted"), nullptr);
    Settle();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "ad_rew_fail placement_id=rew-unit reward=revive", "not loaded",
                           "ad_rew_fail placement_id=rew-unit reward=add_money"}));
    EXPECT_EQ(Dispatchers("R Dispatcher") + Dispatchers("P Dispatcher"), 0u);
}

TEST_F(RewardedTest, RevenueTable) {
    // A revenue of 0 must produce no paid line at all, while 1500 micros gives 0.0015.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, ""}, {1500, "ad_rew_paid placement_id=rew-unit price=0.0015 reward=get_new_item"}};
    for (const auto& [micros, expected] : cases) {
        journal.clear();
        // Same order as for any change of network: the block goes first, since it was built on the
        // old one.
        block.reset();
        sdk::ads::AdNetworkSettings settings;
        settings.rewardedRevenueMicros = micros;
        MakeNetwork(settings);
        Loaded();
        block->ShowReward("get_new_item", nullptr, nullptr);
        Settle(0);
        ASSERT_GE(journal.size(), 1u);
        // Entry 0 is the start line, so a paid line can only be entry 1; an empty string stands
        // for its absence.
        EXPECT_EQ(journal.size() > 1 ? journal[1] : "", expected) << micros;
        // Closes the ad before the next round destroys the block. The grant callback is null here,
        // and a finished ad has to cope with that.
        block->ShowingAd()->Finish(true);
        Settle();
    }
}

TEST_F(RewardedTest, RequestsCarryTheStoredNonPersonalisedFlag) {
    // Stored before the first request, as the test expects the flag on the request that loaded the
    // ad, where it appears as the extra "npa".
    engine::Prefs::SetString("PersonilizedAds", "1");
    Make();
    block->RequestRewardedVideo();
    block->ShowReward("revive", nullptr, nullptr);  // not loaded yet: fails, no crash
    Settle();
    block->ShowReward("revive", nullptr, nullptr);
    ASSERT_NE(block->ShowingAd(), nullptr);
    EXPECT_EQ(block->ShowingAd()->LastRequest().extras.at("npa"), "1");
}

}  // namespace
}  // namespace quorvel::ads
