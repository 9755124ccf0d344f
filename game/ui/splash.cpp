#include "game/ui/splash.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/level/play_holds.h"
#include "game/startup/i_current_screen.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_interstitial_base.h"

namespace game {

void Splash::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                       std::shared_ptr<ICurrentScreen>) {
    _adsService = std::move(adsService);
}

void Splash::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::ads::IAdsService>(), c.TryResolve<ICurrentScreen>());
}

void Splash::Complete() {
    _isReady.store(true);
}

void Splash::OnDestroy() {
    PlayHolds::Release(kHoldName);
}

void Splash::Awake() {
    // From the first frame: nothing may start, and the back key waits, under the splash.
    PlayHolds::Hold(kHoldName);
}

void Splash::Start() {
    engine::Time::SetTargetFrameRate(60);
    if (disableAllLogs) engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Launch();
}

void Splash::Launch() {
    engine::Image* image = splashImage.Get();
    if (!image) {
        _isAnimationComplete = true;  // nothing to show; wait for readiness alone
        return;
    }
    image->color.a = 0;
    // Real time: a window opening under the splash stops game time, and the splash must
    // still finish.
    engine::UiTweens::DoFade(*image, 1.0f, duration).SetUpdate(true);
    engine::Tweens::DoScale(image->transform(), targetScale, duration)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] { _isAnimationComplete = true; });
}

void Splash::Update() {
    // A picture destroyed mid-way ends its tweens silently; do not wait for them then.
    if (!_isAnimationComplete && !splashImage) _isAnimationComplete = true;
    if (closing_ || !_isAnimationComplete || !_isReady.load()) return;
    closing_ = true;
    if (_adsService) {
        if (auto interstitial = _adsService->GetCurrentInterstitial()) {
            interstitial->ShowInterstitial(kTargetScreen, nullptr, nullptr, false);
        }
    }
    gameObject().world().Destroy(&gameObject());
}

}  // namespace game
