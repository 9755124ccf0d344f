#pragma once

#include <functional>

#include "engine/core/notification.h"
#include "services/quorvel_ads/paid_listener.h"

namespace quorvel::ads {

/// The banner block. Listener operations hand back an id for the matching remove; 0 means
/// nothing was added.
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
    virtual engine::ListenerId AddBannerShowListener(std::function<void(bool)> onShow) = 0;
    virtual void RemoveBannerShowListener(engine::ListenerId id) = 0;
    virtual void SetEnabled(bool value) = 0;
    /// Raised each time a banner has loaded.
    virtual engine::ListenerId AddOnBannerLoad(std::function<void()> callback) = 0;
    virtual void RemoveOnBannerLoad(engine::ListenerId id) = 0;
    virtual engine::ListenerId AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::ListenerId id) = 0;
};

}  // namespace quorvel::ads
