/*
 * Checks the three Yandex blocks where their behaviour differs from the other ad blocks: a fixed
 * banner height, an extra load after a reward, and an interstitial that loads while disabled and
 * sends no extras. The blocks are built directly in each test and write to the fixture's journal
 * through analytics and callbacks. None of the expected journals here contains a paid line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/yandex_mobile_ads_banner.h"
#include "services/quorvel_ads/yandex_mobile_ads_interstitial_ad.h"
#include "services/quorvel_ads/yandex_mobile_ads_rewarded_ad.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

using YandexBlocksTest = AdBlockFixture;

TEST_F(YandexBlocksTest, BannerIsAlwaysAHundredHighAndTellsListenersAfterActing) {
    YandexMobileAdsBanner banner(analytics, "yb", *network);
    // Visibility is read inside the callback, so the entry proves that the banner had already
    // changed when listeners were told.
    auto shown = banner.AddBannerShowListener([this, &banner](bool value) {
        journal.push_back(std::string(value ? "shown" : "hidden") +
                          (banner.IsVisible() ? " visible" : " invisible"));
    });
    auto loaded = banner.AddOnBannerLoad(Note("OnBannerLoad"));
    EXPECT_EQ(banner.GetBannerHeight(), 100.0f);
    // Called after the listeners are attached, which is why the journal starts with a hidden
    // entry. The start line here follows the load callback, whereas the other banner reports it
    // before.
    banner.SetEnabled(true);  // also hides
    banner.RequestBanner();
    Settle();
    banner.ShowBanner();
    Settle(0);
    EXPECT_EQ(banner.GetBannerHeight(), 100.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden invisible", "OnBannerLoad",
                                                 "ad_ban_start placement_id=yb", "shown visible"}));
}

TEST_F(YandexBlocksTest, RewardedShowLoadsTwiceAfterwardsAndGrantsOnce) {
    YandexMobileAdsRewardedAd rewarded("yr", analytics, *network, world);
    rewarded.RequestRewardedVideo();
    Settle();
    ASSERT_TRUE(rewarded.RewardIsLoaded());
    EXPECT_TRUE(rewarded.ShowingAd() == nullptr);
    rewarded.ShowReward("revive", Note("granted"), nullptr);
    Settle(0);
    rewarded.ShowingAd()->Finish(true);
    Settle(0);
    // One load from the explicit request plus the two named in the message makes 3. Despite the
    // double reload, the grant and the counter must happen once.
    EXPECT_EQ(rewarded.LoadCount(), 3) << "one after the dismissal, one after the reward";
    EXPECT_EQ(journal,
              (std::vector<std::string>{"ad_rew_start placement_id=yr reward=revive",
                                        "ad_rew_show placement_id=yr reward=revive", "granted"}));
    EXPECT_EQ(engine::Prefs::GetInt("RewardedCounter"), 1);
    EXPECT_FALSE(analytics.offMainLoop);
    Settle();
    EXPECT_TRUE(rewarded.RewardIsLoaded());
    EXPECT_TRUE(rewarded.ShowingAd() == nullptr);
}

TEST_F(YandexBlocksTest, InterstitialLoadsEvenWhenDisabledWithoutExtras) {
    engine::Prefs::SetString("PersonilizedAds", "1");
    int startups = 0;
    // Not enabled at this point, so the first show fails without any analytics line, even though
    // an ad is loaded. The request still loads, and start-up waits for that load to end.
    YandexMobileAdsInterstitialAd interstitial(
        analytics, "yi", [&startups] { ++startups; }, *network, world);
    interstitial.RequestInterstitial(true);
    EXPECT_EQ(startups, 0) << "released by the load's end, not at once";
    Settle();
    EXPECT_EQ(startups, 1);
    EXPECT_TRUE(interstitial.InterstitialIsLoaded());
    interstitial.ShowInterstitial("game", Note("end"), Note("fail"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail"}));

    interstitial.SetEnabled(true);
    interstitial.ShowInterstitial("game", Note("end"), Note("fail"), false);
    ASSERT_NE(interstitial.ShowingAd(), nullptr);
    // The preference is set to "1" above, yet the request must not carry it.
    EXPECT_TRUE(interstitial.ShowingAd()->LastRequest().extras.empty());
    interstitial.ShowingAd()->Finish(true);
    Settle(0);
    EXPECT_EQ(journal.back(), "end");
    // The entry just before end, so the show is reported before the caller carries on.
    EXPECT_EQ(journal[journal.size() - 2], "ad_int_show placement_id=yi to_screen=game");
    // The first request and one reload after the close; that second load must not release start-up
    // again.
    EXPECT_EQ(interstitial.LoadCount(), 2);
    EXPECT_EQ(startups, 1);
}

}  // namespace
}  // namespace quorvel::ads
