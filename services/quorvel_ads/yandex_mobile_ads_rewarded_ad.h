#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_rewarded.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The alternative network's rewarded block: one ad object for the block's life, loaded again
/// after a dismissal and after a reward; the reward reaches the main loop through the show's
/// "R Dispatcher". The network reports no revenue.
class YandexMobileAdsRewardedAd : public IRewarded {
public:
    /// `network` and `world` outlive the block.
    YandexMobileAdsRewardedAd(std::string placementId, analytics::IAnalytics& analytics,
                              sdk::ads::AdNetwork& network, engine::World& world);
    ~YandexMobileAdsRewardedAd() override;

    void RequestRewardedVideo() override;
    bool RewardIsLoaded() const override { return ad_->IsLoaded(); }
    void ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                    std::function<void()> onNotLoaded) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection&) override {}

    std::shared_ptr<sdk::ads::AdObject> ShowingAd() const;
    /// Loads asked of the network so far.
    int LoadCount() const { return ad_->LoadCount(); }

private:
    void OnRewarded();
    void HandleReward(engine::WeakRef<MainThreadDispatcher> dispatcher);

    const std::string placementId_;
    analytics::IAnalytics& analytics_;
    engine::World& world_;
    std::shared_ptr<sdk::ads::AdObject> ad_;  // fixed at construction

    // Main loop only.
    std::string rewardInfo_;
    std::function<void()> reward_;

    mutable std::mutex mutex_;
    engine::WeakRef<MainThreadDispatcher> rewardDispatcher_;
    std::shared_ptr<DispatchQueue> rewardQueue_;
};

}  // namespace quorvel::ads
