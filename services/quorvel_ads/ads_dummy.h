#pragma once

#include <memory>

#include "services/quorvel_ads/i_ads_service.h"

namespace quorvel::ads {

/// The ads service for builds without a network: its blocks load at once, show nothing and
/// grant every reward.
class AdsDummy : public IAdsService {
public:
    /// Creates the three do-nothing blocks (the interstitial with an always-true launch
    /// condition), stores them, calls `onInterstitialLoaded` (when given) and warns.
    void Initialize(PlacementType placementType, std::function<void()> onInterstitialLoaded,
                    bool isSplash) override;
    /// Four empty identifiers.
    Placements GetPlacements() const override { return {}; }
    bool IsPersonalized() const override { return false; }
    void SetPersonalized(bool value) override;
    void DisableAds() override;
    std::shared_ptr<IBanner> GetBanner() const override { return banner_; }
    void SetBanner(std::shared_ptr<IBanner> banner) override { banner_ = std::move(banner); }
    std::shared_ptr<IRewarded> GetRewarded() const override { return rewarded_; }
    void SetRewarded(std::shared_ptr<IRewarded> rewarded) override {
        rewarded_ = std::move(rewarded);
    }
    std::shared_ptr<IInterstitialBase> GetCurrentInterstitial() const override {
        return currentInterstitial_;
    }
    void SetCurrentInterstitial(std::shared_ptr<IInterstitialBase> interstitial) override {
        currentInterstitial_ = std::move(interstitial);
    }
    /// Held in memory only; on until set otherwise, as on a fresh install.
    bool GetAdsEnabled() const override { return adsEnabled_; }
    void SetAdsEnabled(bool value) override { adsEnabled_ = value; }
    void EnableAds(bool isSplash) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

private:
    std::shared_ptr<IBanner> banner_;
    std::shared_ptr<IRewarded> rewarded_;
    std::shared_ptr<IInterstitialBase> currentInterstitial_;
    bool adsEnabled_ = true;
};

}  // namespace quorvel::ads
