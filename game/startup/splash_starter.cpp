/*
 * Starts ads with the default placement and completes a splash when the service reports back.
 * Injection just stores the service, so it must come before Start; with none stored, Start
 * completes the splash at once.
 */
#include "game/startup/splash_starter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/ui/splash.h"
#include "services/quorvel_ads/i_ads_service.h"

namespace game {

void SplashStarter::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService) {
    _adsService = std::move(adsService);
}

void SplashStarter::InjectFrom(engine::Container& c) {
    // An unresolved service leaves one set earlier through Construct in place instead of
    // overwriting it with null.
    if (auto ads = c.TryResolve<quorvel::ads::IAdsService>()) Construct(std::move(ads));
}

void SplashStarter::Start() {
    if (!_adsService) {
        // Nothing to wait for: without an ads service the splash would stay up for ever.
        OnInterstitialLoaded();
        return;
    }
    // The service may keep the callback longer than this component lives.
    engine::WeakRef<SplashStarter> self(this);
    _adsService->Initialize(
        quorvel::ads::PlacementType::default_,
        [self] {
            if (SplashStarter* s = self.Get()) s->OnInterstitialLoaded();
        },
        false);
}

void SplashStarter::OnInterstitialLoaded() {
    engine::Log::Info("All Sequence Initialized");
    Splash* target = splash.Get();
    if (!target) target = gameObject().world().FindObjectOfType<Splash>(true);
    if (target) target->Complete();
}

}  // namespace game
