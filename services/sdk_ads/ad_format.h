#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sdk::ads {

/// The three kinds of ad a network serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

/// One ad request: the extras the network reads ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// The revenue of one impression as the network reports it.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;
};

/// What a rewarded ad grants once watched to the end.
struct AdReward {
    std::string type;
    int amount = 0;
};

/// The callbacks of one ad object, fixed when it is created. Loaded and failed-to-load come
/// through AdNetwork::DrainMainThread (the main loop); the others arrive on the network's own
/// thread, as a phone's SDK delivers them.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onShown;
    std::function<void()> onClosed;
    std::function<void(const AdReward&)> onRewardEarned;
    std::function<void(const AdValue&)> onPaid;
};

}  // namespace sdk::ads
