/*
 * Declares a banner block that keeps a single ad view and two listener lists, one told of shows
 * and hides, the other of loads. Revenue listeners are accepted but not kept, so callers can use
 * the same calls as for a block that reports revenue.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/notification.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

/// The alternative network's banner: one 320 by 50 view for the block's life, loaded again on
/// each request; the network reports no revenue.
class YandexMobileAdsBanner : public IBanner {
public:
    static constexpr float kHeight = 100;

    /// `network` outlives the block.
    YandexMobileAdsBanner(analytics::IAnalytics& analytics, std::string placementId,
                          sdk::ads::AdNetwork& network);
    // Destroys the view, whose callbacks hold a pointer to this block.
    ~YandexMobileAdsBanner() override;

    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() const override { return kHeight; }
    bool IsLoaded() const override { return loaded_; }
    engine::Connection AddBannerShowListener(std::function<void(bool)> onShow) override;
    void RemoveBannerShowListener(engine::Connection& connection) override;
    void SetEnabled(bool value) override;
    engine::Connection AddOnBannerLoad(std::function<void()> callback) override;
    void RemoveOnBannerLoad(engine::Connection& connection) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection&) override {}

    bool IsVisible() const { return view_->IsVisible(); }

private:
    analytics::IAnalytics& analytics_;
    const std::string placementId_;
    std::shared_ptr<sdk::ads::AdObject> view_;
    // Receives true from ShowBanner and false from HideBanner, even when the view was already
    // hidden.
    engine::Notification<bool> showListeners_;
    engine::Notification<> onBannerLoad_;
    // Set by a successful load; a new request does not reset it, only a failed load does.
    bool loaded_ = false;
    // Gates requests and shows, but not HideBanner.
    bool enabled_ = false;
};

}  // namespace quorvel::ads
