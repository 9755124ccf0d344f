/*
 * Runs the offer of a day without ads, from rewarded ads watched to the timer's end. Yes shows a
 * rewarded ad and OnReward counts it; the last one needed brings up the congratulation window and
 * creates the timer. The timer handlers switch the ads service off and on again. Declining goes
 * through No, and both ways out meet in ClearAndNext, which runs the end action.
 */
#include "game/adfree/disable_ads_logic.h"

#include <chrono>

#include "engine/core/log.h"
#include "game/adfree/congrats_window.h"
#include "game/adfree/disable_ads_factory.h"
#include "game/adfree/disable_ads_window.h"
#include "game/adfree/disable_button.h"
#include "game/adfree/timer_controller.h"
#include "game/audio/sound_connector.h"
#include "game/ui/tween_base.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

DisableAdsLogic::DisableAdsLogic(SoundConnector* soundConnector, TweenBase* tweenBase,
                                 std::shared_ptr<quorvel::remote::IRemote> remoteInheritor,
                                 std::shared_ptr<quorvel::ads::IAdsService> adsInheritor,
                                 std::function<void()> onEnd,
                                 std::shared_ptr<IDisableAdsFactory> factory,
                                 std::shared_ptr<ITimerController> timerController)
    : _adsInheritor(std::move(adsInheritor)),
      _disableAdsFactory(std::move(factory)),
      _remoteInheritor(std::move(remoteInheritor)),
      _timerController(std::move(timerController)),
      _onEnd(std::move(onEnd)),
      _soundConnector(soundConnector),
      _tweenBase(tweenBase) {
    if (!_timerController) _timerController = std::make_shared<TimerController>();
    _noAdsCallback = std::make_shared<NoAdsCallback>(
        DisableAdsTimerKey, [this] { OnTimerStart(); }, [this] { OnTimerComplete(); },
        [](std::int32_t) {});
    // Registered before LaunchService, so the handlers are in place for whatever the launch
    // reports.
    _timerController->AddCallback(_noAdsCallback);
    if (!_disableAdsFactory) _disableAdsFactory = std::make_shared<DisableAdsFactory>();
    _timerController->LaunchService(nullptr);
}

// Ad callbacks may arrive after this object is gone. They hold alive_ weakly and do nothing once
// it is false or expired.
DisableAdsLogic::~DisableAdsLogic() {
    *alive_ = false;
    // The handlers point at this object.
    _timerController->RemoveCallback(_noAdsCallback);
}

bool DisableAdsLogic::AdsDayRunning() const {
    return _timerController->IsUnderTimer(DisableAdsTimerKey);
}

// A new window starts without the progress made so far, so the kept counter is passed on. The
// button is left out while the day runs, as there is nothing to offer.
void DisableAdsLogic::SpawnAllElements() {
    if (DisableAdsWindow* window = _disableAdsFactory->CreateDisableAdsWindow()) {
        window->Construct(
            _soundConnector.Get(), _tweenBase.Get(), [this] { Yes(); }, [this] { No(); });
        window->SetCounter(_counter, _maxAdsCounter);
    }
    if (!AdsDayRunning()) SpawnButton();
}

void DisableAdsLogic::SpawnButton() {
    if (DisableButton* button = _disableAdsFactory->CreateDisableButton()) {
        button->Construct(_soundConnector.Get(), _tweenBase.Get(), [this] {
            if (DisableAdsWindow* window = _disableAdsFactory->GetDisableAdsWindow()) {
                window->Open(nullptr);
            }
        });
    }
}

// During the day the offer is skipped and the end action runs at once, through a copy that stays
// valid even if the action replaces _onEnd.
void DisableAdsLogic::Open() {
    if (AdsDayRunning()) {
        if (auto end = _onEnd) end();
        return;
    }
    if (DisableAdsWindow* window = _disableAdsFactory->GetDisableAdsWindow()) window->Open(nullptr);
}

void DisableAdsLogic::Clear() {
    _timerController->CleanMono();
    _disableAdsFactory->Clear();
}

void DisableAdsLogic::Yes() {
    auto rewarded = _adsInheritor ? _adsInheritor->GetRewarded() : nullptr;
    if (!rewarded) return;  // nothing can be shown: the counter stays
    std::weak_ptr<bool> alive = alive_;
    rewarded->ShowReward(
        kRewardName,
        [this, alive] {
            if (auto a = alive.lock(); a && *a) OnReward();
        },
        nullptr);
}

// If _maxAdsCounter were 3, the first two rewards would only update the window, and the third
// would go on to close it and start the day.
void DisableAdsLogic::OnReward() {
    // A reward arriving once the day has begun (a late callback) counts for nothing.
    if (_counter >= _maxAdsCounter || AdsDayRunning()) return;
    ++_counter;
    DisableAdsWindow* window = _disableAdsFactory->GetDisableAdsWindow();
    if (window) window->SetCounter(_counter, _maxAdsCounter);
    if (_counter != _maxAdsCounter) return;
    // Closes without an end action: ClearAndNext has to wait for the Continue click.
    if (window) window->Close(nullptr);
    if (CongratsWindow* congrats = _disableAdsFactory->CreateCongratsWindow()) {
        congrats->Construct(_soundConnector.Get(), _tweenBase.Get(), [this] { ClearAndNext(); });
        congrats->Open(nullptr);
    }
    _disableAdsFactory->ClearDisableButton();
    // The day is counted from the timer controller's own time provider, so the target and the
    // clock share one source.
    DateTime target = _timerController->TimeProvider().GetCurrentTime() + std::chrono::days{1};
    _timerController->CreateTimer(DisableAdsTimerKey, target);
}

// The same closure serves both callbacks of the interstitial, and is called directly when there is
// none, so declining closes the window in each case.
void DisableAdsLogic::No() {
    std::weak_ptr<bool> alive = alive_;
    auto close = [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        if (DisableAdsWindow* window = _disableAdsFactory->GetDisableAdsWindow()) {
            window->Close([this] { ClearAndNext(); });
        }
    };
    auto interstitial = _adsInheritor ? _adsInheritor->GetCurrentInterstitial() : nullptr;
    if (!interstitial) {
        close();
        return;
    }
    interstitial->ShowInterstitial(kDeclineScreen, close, close, false);
}

// After a decline the day is not running, so the button is made anew. After Continue the timer
// normally runs and the button stays away.
void DisableAdsLogic::ClearAndNext() {
    if (auto end = _onEnd) end();
    if (CongratsWindow* congrats = _disableAdsFactory->GetCongratsWindow()) {
        congrats->Close(nullptr);
    }
    if (!AdsDayRunning()) SpawnButton();
}

void DisableAdsLogic::OnTimerStart() {
    if (_adsInheritor) _adsInheritor->DisableAds();
    engine::Log::Info("Ads off: a day without them is running");
}

// The counter returns to zero, as OnReward ignores rewards while it stands at the maximum. The
// offer window may be gone by now, so it is updated only if found. SpawnButton replaces a button
// that is still there.
void DisableAdsLogic::OnTimerComplete() {
    if (_adsInheritor) _adsInheritor->EnableAds(true);
    _counter = 0;
    if (DisableAdsWindow* window = _disableAdsFactory->GetDisableAdsWindow()) {
        window->SetCounter(0, _maxAdsCounter);
    }
    _timerController->Clean();
    SpawnButton();
    engine::Log::Info("Ads are back: the day without them is over");
}

}  // namespace game
