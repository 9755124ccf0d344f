#pragma once

#include <functional>
#include <string>

#include "engine/core/connection.h"
#include "services/quorvel_ads/interstitial_launch_condition.h"
#include "services/quorvel_ads/paid_listener.h"

namespace quorvel::ads {

/// The interstitial block as the game calls it.
class IInterstitialBase {
public:
    virtual ~IInterstitialBase() = default;

    virtual bool InterstitialIsLoaded() const = 0;
    virtual void RequestInterstitial(bool isSplash) = 0;
    /// Exactly one of `onEnd` and `onFail` follows every call, also when the show is refused
    /// (then `onEnd` runs at once); either may be empty. `isSplash` true skips the launch
    /// condition (the implementations call it skipRestrictions); the game always passes false.
    virtual void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                                  std::function<void()> onFail, bool isSplash) = 0;
    virtual void SetEnabled(bool value) = 0;
    /// The pacing gate; empty when none is attached.
    virtual InterstitialLaunchCondition GetIsInterstitialCanLaunch() const = 0;
    virtual void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) = 0;
    /// Called when a show starts; empty when none is set.
    virtual std::function<void()> GetInterstitialLaunched() const = 0;
    virtual void SetInterstitialLaunched(std::function<void()> callback) = 0;
    /// Listens until the returned connection ends or is passed to RemoveListenerOnPaidEvent;
    /// an empty connection means nothing was added.
    virtual engine::Connection AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::Connection& connection) = 0;
};

}  // namespace quorvel::ads
