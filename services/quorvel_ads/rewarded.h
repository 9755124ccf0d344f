#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_rewarded.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The main network's rewarded block. The reward and the revenue arrive on the network's
/// thread and are handled on the main loop through the "R Dispatcher" and "P Dispatcher" of
/// the show; a closed ad requests the next one at once.
class Rewarded : public IRewarded {
public:
    /// `network` and `world` outlive the block.
    Rewarded(std::string videoID, analytics::IAnalytics& analytics, sdk::ads::AdNetwork& network,
             engine::World& world);
    ~Rewarded() override;

    void RequestRewardedVideo() override;
    bool RewardIsLoaded() const override;
    void ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                    std::function<void()> onNotLoaded) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

    /// The ad on screen, for the card that plays it; empty when none is showing.
    std::shared_ptr<sdk::ads::AdObject> ShowingAd() const;

private:
    void OnRewardEarned();
    void OnClosed();
    void OnPaid(const sdk::ads::AdValue& value);
    void HandleReward(engine::WeakRef<MainThreadDispatcher> dispatcher);
    void HandlePaid(const RevenueReport& report, engine::WeakRef<MainThreadDispatcher> dispatcher);
    std::shared_ptr<sdk::ads::AdObject> CurrentAd() const;

    const std::string videoID_;
    analytics::IAnalytics& analytics_;
    sdk::ads::AdNetwork& network_;
    engine::World& world_;
    engine::Notification<const RevenueReport&, const std::string&, const std::string&>
        paidListeners_;

    // Main loop only: the show in progress.
    std::string rewardInfo_;
    std::function<void()> reward_;

    // Shared with the network's thread; the dispatchers are only copied there, never used.
    mutable std::mutex mutex_;
    engine::WeakRef<MainThreadDispatcher> rewardDispatcher_;
    engine::WeakRef<MainThreadDispatcher> paidDispatcher_;
    std::shared_ptr<sdk::ads::AdObject> ad_;
    std::shared_ptr<DispatchQueue> rewardQueue_;
    std::shared_ptr<DispatchQueue> paidQueue_;
    bool closing_ = false;
};

}  // namespace quorvel::ads
