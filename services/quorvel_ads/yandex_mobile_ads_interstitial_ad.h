#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_interstitial.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The alternative network's interstitial: one ad object of the regular unit for the block's
/// life, loaded again after each dismissal, and loaded even while disabled; the dismissal is
/// handled on the main loop through the show's "I Dispatcher". No revenue.
class YandexMobileAdsInterstitialAd : public IInterstitial {
public:
    /// `network` and `world` outlive the block.
    YandexMobileAdsInterstitialAd(analytics::IAnalytics& analytics, std::string placementId,
                                  std::function<void()> onInterstitialLoaded,
                                  sdk::ads::AdNetwork& network, engine::World& world);
    ~YandexMobileAdsInterstitialAd() override;

    bool InterstitialIsLoaded() const override { return ad_->IsLoaded(); }
    /// `isSplash` is ignored: the network has one unit.
    void RequestInterstitial(bool isSplash) override;
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                          std::function<void()> onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override { enabled_ = value; }
    InterstitialLaunchCondition GetIsInterstitialCanLaunch() const override { return canLaunch_; }
    void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) override {
        canLaunch_ = std::move(condition);
    }
    std::function<void()> GetInterstitialLaunched() const override { return launched_; }
    void SetInterstitialLaunched(std::function<void()> callback) override {
        launched_ = std::move(callback);
    }
    engine::Connection AddListenerOnPaidEvent(PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection&) override {}

    std::shared_ptr<sdk::ads::AdObject> ShowingAd() const;
    int LoadCount() const { return ad_->LoadCount(); }

private:
    void OnLoadFinished(const char* logLine);
    void OnDismissed();
    void HandleClose(engine::WeakRef<MainThreadDispatcher> dispatcher);

    analytics::IAnalytics& analytics_;
    const std::string placementId_;
    engine::World& world_;
    std::shared_ptr<sdk::ads::AdObject> ad_;  // fixed at construction

    // Main loop only (load results arrive there too).
    std::function<void()> onInterstitialLoaded_;
    std::function<void()> onEnd_;
    std::string targetScreen_;
    InterstitialLaunchCondition canLaunch_;
    std::function<void()> launched_;
    bool enabled_ = false;

    mutable std::mutex mutex_;
    engine::WeakRef<MainThreadDispatcher> closeDispatcher_;
    std::shared_ptr<DispatchQueue> closeQueue_;
};

}  // namespace quorvel::ads
