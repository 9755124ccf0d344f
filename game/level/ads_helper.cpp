#include "game/level/ads_helper.h"

#include "engine/core/object.h"
#include "engine/di/container.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

void AdsHelper::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService) {
    _adsService = std::move(adsService);
}

void AdsHelper::InjectFrom(engine::Container& c) {
    if (auto ads = c.TryResolve<quorvel::ads::IAdsService>()) Construct(std::move(ads));
}

void AdsHelper::ShowReviveReward() {
    auto rewarded = _adsService ? _adsService->GetRewarded() : nullptr;
    if (!rewarded) {
        // No ads service or no rewarded block yet: nothing can be shown.
        onSkipReviveCallback.Raise();
        return;
    }
    // The network may answer after the scene has gone; a dead helper hears nothing.
    engine::WeakRef<AdsHelper> self(this);
    auto reward = [self] {
        if (AdsHelper* h = self.Get()) h->onReviveCallback.Raise();
    };
    auto notLoaded = [self] {
        if (AdsHelper* h = self.Get()) h->onSkipReviveCallback.Raise();
    };
    rewarded->ShowReward("revive", reward, notLoaded);
}

}  // namespace game
