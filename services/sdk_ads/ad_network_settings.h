#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::ads {

/// How one simulated ad network behaves: how often it fills a request, how long a load takes,
/// what a rewarded ad grants and what each shown ad earns. Read from assets/ad_networks/.
struct AdNetworkSettings {
    float fillRate = 0.9f;      // share of loads that succeed, 0..1
    float loadDelayMin = 0.3f;  // seconds
    float loadDelayMax = 1.2f;  // seconds, at least loadDelayMin
    int rewardAmount = 1;       // what a watched rewarded ad grants
    std::string rewardType = "reward";
    std::int64_t bannerRevenueMicros = 200;  // per banner impression, millionths of a unit
    std::int64_t interstitialRevenueMicros = 8000;
    std::int64_t rewardedRevenueMicros = 15000;
    std::string currencyCode = "USD";
    float bannerHeight = 150.0f;       // pixels the network's banner view measures
    float interstitialSeconds = 5.0f;  // countdown of a full-screen interstitial
    float rewardedSeconds = 15.0f;     // a rewarded ad grants only when watched this long

    /// Reads `relativePath` through the assets; an absent field keeps its default, a bad one
    /// throws engine::AssetError naming the file and the field.
    static AdNetworkSettings Load(const std::string& relativePath);

    /// Applies a command line's changes for one run: "fill=0.5,delay=2" or "delay=0.3-1.2",
    /// with "reward=SECONDS" and "interstitial=SECONDS" for the cards' lengths, "height=PX"
    /// for the banner, "amount=N" for a reward and "revenue=MICROS" for every ad. Throws
    /// std::invalid_argument naming the part that is wrong; nothing is changed then.
    void ApplyOverrides(std::string_view overrides);
};

}  // namespace sdk::ads
