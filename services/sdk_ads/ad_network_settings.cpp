#include "services/sdk_ads/ad_network_settings.h"

#include "engine/assets/asset_reader.h"

namespace sdk::ads {

namespace {

constexpr engine::NumberRange kFill = {0, 1, "share of ad requests the network fills"};
constexpr engine::NumberRange kDelay = {0, 60, "seconds an ad load takes"};
constexpr engine::NumberRange kReward = {0, 1000000, "amount a watched rewarded ad grants"};
constexpr engine::NumberRange kRevenue = {0, 100000000, "millionths of a currency unit per ad"};
constexpr engine::NumberRange kHeight = {0, 1000, "banner height in pixels"};
constexpr engine::NumberRange kSeconds = {1, 120, "seconds a full-screen ad runs"};

}  // namespace

AdNetworkSettings AdNetworkSettings::Load(const std::string& relativePath) {
    const nlohmann::json json = engine::Assets::ReadJson(relativePath);
    const engine::JsonReader r(relativePath, json);
    AdNetworkSettings s;
    s.fillRate = r.Float("FillRate", s.fillRate, kFill);
    s.loadDelayMin = r.Float("LoadDelayMin", s.loadDelayMin, kDelay);
    s.loadDelayMax = r.Float("LoadDelayMax", s.loadDelayMax, kDelay);
    if (s.loadDelayMax < s.loadDelayMin) {
        r.Fail("LoadDelayMax", engine::NumberText(s.loadDelayMax) + " is below LoadDelayMin " +
                                   engine::NumberText(s.loadDelayMin));
    }
    s.rewardAmount = r.Int("RewardAmount", s.rewardAmount, kReward);
    s.rewardType = r.String("RewardType", s.rewardType);
    s.bannerRevenueMicros =
        r.Int("BannerRevenueMicros", static_cast<int>(s.bannerRevenueMicros), kRevenue);
    s.interstitialRevenueMicros =
        r.Int("InterstitialRevenueMicros", static_cast<int>(s.interstitialRevenueMicros), kRevenue);
    s.rewardedRevenueMicros =
        r.Int("RewardedRevenueMicros", static_cast<int>(s.rewardedRevenueMicros), kRevenue);
    s.currencyCode = r.String("CurrencyCode", s.currencyCode);
    s.bannerHeight = r.Float("BannerHeight", s.bannerHeight, kHeight);
    s.interstitialSeconds = r.Float("InterstitialSeconds", s.interstitialSeconds, kSeconds);
    s.rewardedSeconds = r.Float("RewardedSeconds", s.rewardedSeconds, kSeconds);
    return s;
}

}  // namespace sdk::ads
