#pragma once

#include <functional>

#include "engine/core/connection.h"
#include "services/quorvel_ads/paid_listener.h"

namespace quorvel::ads {

/// The banner block. Listener operations hand back a connection that ends the
/// subscription when destroyed or passed to the matching remove; an empty one means nothing
/// was added.
class IBanner {
public:
    virtual ~IBanner() = default;

    /// Loads a fresh banner, kept hidden until ShowBanner.
    virtual void RequestBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Height of the loaded banner in pixels.
    virtual float GetBannerHeight() const = 0;
    virtual bool IsLoaded() const = 0;
    /// `onShow` hears true when the banner is shown, false when hidden or failed to load.
    virtual engine::Connection AddBannerShowListener(std::function<void(bool)> onShow) = 0;
    virtual void RemoveBannerShowListener(engine::Connection& connection) = 0;
    virtual void SetEnabled(bool value) = 0;
    /// Raised each time a banner has loaded.
    virtual engine::Connection AddOnBannerLoad(std::function<void()> callback) = 0;
    virtual void RemoveOnBannerLoad(engine::Connection& connection) = 0;
    virtual engine::Connection AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::Connection& connection) = 0;
};

}  // namespace quorvel::ads
