#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/quorvel_ads/placement_type.h"

namespace quorvel::ads {

/// One ad unit of a placement variant: the block it serves and its identifier.
struct RemotePair {
    std::string BlockType;  // "_bannerID", "_interstitialID", "_interstitialSplashID", "_videoID"
    std::string Identifier;
};

/// The ad units of one placement variant.
struct Configurations {
    ads::PlacementType PlacementType = ads::PlacementType::default_;
    std::vector<ads::RemotePair> RemotePair;
};

/// Block type key to unit identifier, per placement variant.
using PlacementMap = std::map<PlacementType, std::map<std::string, std::string>>;

/// The ads settings asset: the placements of each variant, the interstitial pacing and the
/// logger switch. Two exist: "Quorvel Ads Settings" (main network) and "Yandex Ads Settings"
/// (alternative network).
struct QuorvelAdsSettings {
    static constexpr const char* kMainName = "Quorvel Ads Settings";
    static constexpr const char* kAlternativeName = "Yandex Ads Settings";

    std::vector<Configurations> PlacementsIOS;  // kept for the other platform; not read here
    std::vector<Configurations> PlacementsAndroid;
    bool EnableLimitations = true;
    float TimeLimit = 30;  // seconds between interstitials
    int ClicksLimit = 2;   // taps between interstitials
    bool IsLoggerEnabled = false;

    /// The placements as a map. A placement type listed twice, or a key listed twice in one
    /// entry, throws engine::AssetError naming `file` and the field.
    static PlacementMap Convert(const QuorvelAdsSettings& settings, const std::string& file = "");

    /// The asset file that holds the resource `name` ("Quorvel Ads Settings" ->
    /// "quorvel_ads_settings.json").
    static std::string FileOf(const std::string& name);
    /// Reads the asset from `file`. Bad values, a repeated placement type or key, and a
    /// missing "default" entry or block key throw engine::AssetError naming the file and the
    /// field. The caller checks that the file exists.
    static QuorvelAdsSettings Load(const std::string& file);
};

}  // namespace quorvel::ads
