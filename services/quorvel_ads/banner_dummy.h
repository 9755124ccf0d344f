#pragma once

#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "services/quorvel_ads/i_banner.h"

namespace quorvel::ads {

/// A banner that is always loaded and never shows anything; operations warn.
class BannerDummy : public IBanner {
public:
    /// Warns, then raises OnBannerLoad at once.
    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() const override { return 0; }
    bool IsLoaded() const override { return true; }
    engine::Connection AddBannerShowListener(std::function<void(bool)> onShow) override;
    void RemoveBannerShowListener(engine::Connection& connection) override;
    void SetEnabled(bool value) override;
    engine::Connection AddOnBannerLoad(std::function<void()> callback) override;
    void RemoveOnBannerLoad(engine::Connection& connection) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

private:
    engine::Notification<> onBannerLoad_;
};

}  // namespace quorvel::ads
