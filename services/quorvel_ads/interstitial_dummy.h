#pragma once

#include "services/quorvel_ads/i_interstitial.h"

namespace quorvel::ads {

/// An interstitial that is always loaded and ends as soon as it is shown.
class InterstitialDummy : public IInterstitial {
public:
    bool InterstitialIsLoaded() const override { return true; }
    void RequestInterstitial(bool isSplash) override;
    /// Calls InterstitialLaunched, then `onEnd` (each when set), then warns; never `onFail`.
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                          std::function<void()> onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override;
    InterstitialLaunchCondition GetIsInterstitialCanLaunch() const override {
        return isInterstitialCanLaunch_;
    }
    void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) override {
        isInterstitialCanLaunch_ = std::move(condition);
    }
    std::function<void()> GetInterstitialLaunched() const override { return interstitialLaunched_; }
    void SetInterstitialLaunched(std::function<void()> callback) override {
        interstitialLaunched_ = std::move(callback);
    }
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

private:
    InterstitialLaunchCondition isInterstitialCanLaunch_;
    std::function<void()> interstitialLaunched_;
};

}  // namespace quorvel::ads
