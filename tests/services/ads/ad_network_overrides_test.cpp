/*
 * Checks that overrides given as text reach the ad network settings, with one revenue value
 * filling all three kinds of ad, and that values it rejects throw.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "services/sdk_ads/ad_network_settings.h"

namespace sdk::ads {
namespace {

TEST(AdNetworkMoreOverridesTest, BannerHeightRewardAmountAndRevenue) {
    AdNetworkSettings s;
    s.ApplyOverrides("height=90,amount=5,revenue=1500");
    EXPECT_FLOAT_EQ(s.bannerHeight, 90);
    EXPECT_EQ(s.rewardAmount, 5);
    EXPECT_EQ(s.bannerRevenueMicros, 1500);
    EXPECT_EQ(s.interstitialRevenueMicros, 1500);
    EXPECT_EQ(s.rewardedRevenueMicros, 1500);
    for (const char* bad : {"height=5000", "amount=-1", "revenue=1e12"}) {
        AdNetworkSettings t;
        EXPECT_THROW(t.ApplyOverrides(bad), std::invalid_argument) << bad;
        // A rejected text leaves the height at its default, so the 5000 is not stored before the
        // throw.
        EXPECT_FLOAT_EQ(t.bannerHeight, AdNetworkSettings{}.bannerHeight) << bad;
    }
}

}  // namespace
}  // namespace sdk::ads
