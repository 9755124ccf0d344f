#pragma once

#include <functional>
#include <memory>

#include "engine/core/connection.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_ads/i_rewarded.h"
#include "services/quorvel_ads/i_service.h"
#include "services/quorvel_ads/paid_listener.h"
#include "services/quorvel_ads/placement_type.h"
#include "services/quorvel_ads/placements.h"

namespace quorvel::ads {

/// The advertising facade. Game code reaches the three blocks through it and calls them
/// directly; they are empty until Initialize has set them up.
class IAdsService : public IService {
public:
    /// Sets up the blocks for the placement variant and requests the first ads.
    /// `onInterstitialLoaded` runs once, when the first interstitial request has loaded or
    /// failed (at once when interstitials are off); it may be empty.
    virtual void Initialize(PlacementType placementType, std::function<void()> onInterstitialLoaded,
                            bool isSplash) = 0;
    virtual Placements GetPlacements() const = 0;
    virtual bool IsPersonalized() const = 0;
    virtual void SetPersonalized(bool value) = 0;
    /// Switches banner and interstitials off and remembers that advertising is off.
    virtual void DisableAds() = 0;
    virtual std::shared_ptr<IBanner> GetBanner() const = 0;
    virtual void SetBanner(std::shared_ptr<IBanner> banner) = 0;
    virtual std::shared_ptr<IRewarded> GetRewarded() const = 0;
    virtual void SetRewarded(std::shared_ptr<IRewarded> rewarded) = 0;
    virtual std::shared_ptr<IInterstitialBase> GetCurrentInterstitial() const = 0;
    virtual void SetCurrentInterstitial(std::shared_ptr<IInterstitialBase> interstitial) = 0;
    virtual bool GetAdsEnabled() const = 0;
    virtual void SetAdsEnabled(bool value) = 0;
    /// Switches banner and interstitials on and requests ads again.
    virtual void EnableAds(bool isSplash) = 0;
    /// The listener hears every block's revenue. Listens until the returned connection ends or
    /// is passed to the remove; an empty connection means nothing was added.
    virtual engine::Connection AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::Connection& connection) = 0;
};

}  // namespace quorvel::ads
