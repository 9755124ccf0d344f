#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_interstitial.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The main network's interstitial block. A close and the revenue arrive on the network's
/// thread and are handled on the main loop through the show's "I Dispatcher" and
/// "P Dispatcher"; load results come through the network's main-loop queue.
class Interstitial : public IInterstitial {
public:
    /// `onInterstitialLoaded` runs once, when the first request has loaded or failed.
    /// `network` and `world` outlive the block.
    Interstitial(std::string interstitialSplashID, std::string interstitialID,
                 analytics::IAnalytics& analytics, std::function<void()> onInterstitialLoaded,
                 sdk::ads::AdNetwork& network, engine::World& world);
    ~Interstitial() override;

    bool InterstitialIsLoaded() const override;
    void RequestInterstitial(bool isSplash) override;
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                          std::function<void()> onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override;
    InterstitialLaunchCondition GetIsInterstitialCanLaunch() const override;
    void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) override;
    std::function<void()> GetInterstitialLaunched() const override;
    void SetInterstitialLaunched(std::function<void()> callback) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

    /// The ad on screen, for the card that plays it; empty when none is showing.
    std::shared_ptr<sdk::ads::AdObject> ShowingAd() const;
    /// The unit last requested.
    std::string CurrentUnit() const;

private:
    void AttemptShow(const std::string& targetScreen, std::function<void()> onFail);
    void OnLoadFinished(const char* logLine);
    void OnClosed();
    void OnPaid(const sdk::ads::AdValue& value);
    void HandleClose(engine::WeakRef<MainThreadDispatcher> dispatcher);
    void HandlePaid(const RevenueReport& report, engine::WeakRef<MainThreadDispatcher> dispatcher);
    std::shared_ptr<sdk::ads::AdObject> CurrentAd() const;

    const std::string splashID_;
    const std::string interstitialID_;
    analytics::IAnalytics& analytics_;
    sdk::ads::AdNetwork& network_;
    engine::World& world_;
    engine::Notification<const RevenueReport&, const std::string&, const std::string&>
        paidListeners_;

    // Main loop only.
    std::function<void()> onEnd_;
    std::string targetScreen_;
    InterstitialLaunchCondition canLaunch_;
    std::function<void()> launched_;

    // Shared with the network's thread (a close requests the next ad there).
    mutable std::mutex mutex_;
    bool enabled_ = true;
    bool closing_ = false;
    std::string currentUnit_;
    std::function<void()> onInterstitialLoaded_;
    std::shared_ptr<sdk::ads::AdObject> ad_;
    engine::WeakRef<MainThreadDispatcher> closeDispatcher_;
    engine::WeakRef<MainThreadDispatcher> paidDispatcher_;
    std::shared_ptr<DispatchQueue> closeQueue_;
    std::shared_ptr<DispatchQueue> paidQueue_;
};

}  // namespace quorvel::ads
