#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_ads/singleton_thread_dispatcher.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The main network's banner block: a strip at the bottom, loaded hidden and shown on demand.
/// Its revenue arrives on the network's thread and is handled on the main loop through the
/// "Banner Paid Dispatcher"; load results come through the network's main-loop queue.
class Banner : public IBanner {
public:
    /// `network` and `world` outlive the block.
    Banner(std::string bannerID, analytics::IAnalytics& analytics, sdk::ads::AdNetwork& network,
           engine::World& world);
    ~Banner() override;

    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() const override { return height_; }
    bool IsLoaded() const override { return loaded_; }
    engine::Connection AddBannerShowListener(std::function<void(bool)> onShow) override;
    void RemoveBannerShowListener(engine::Connection& connection) override;
    void SetEnabled(bool value) override { enabled_ = value; }
    engine::Connection AddOnBannerLoad(std::function<void()> callback) override;
    void RemoveOnBannerLoad(engine::Connection& connection) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

    /// Whether the strip is on screen.
    bool IsVisible() const { return view_ && view_->IsVisible(); }

private:
    void OnLoaded();
    void OnFailed();
    void OnPaid(const sdk::ads::AdValue& value);
    void HandlePaid(const RevenueReport& report);

    const std::string bannerID_;
    analytics::IAnalytics& analytics_;
    sdk::ads::AdNetwork& network_;
    engine::World& world_;
    engine::Notification<bool> showListeners_;
    engine::Notification<> onBannerLoad_;
    engine::Notification<const RevenueReport&, const std::string&, const std::string&>
        paidListeners_;

    // Main loop only: a banner has no callback off it but the revenue.
    std::shared_ptr<sdk::ads::AdObject> view_;
    engine::WeakRef<SingletonThreadDispatcher> paidDispatcher_;
    float height_ = 0;
    bool loaded_ = false;
    bool enabled_ = false;

    mutable std::mutex mutex_;
    std::shared_ptr<DispatchQueue> paidQueue_;
};

}  // namespace quorvel::ads
