/*
 * Decides on enabling whether the revive offer stands, and runs the countdown that ends in a loss
 * unless it is stopped. OnEnable does not start that countdown; StartCount must be called for it.
 * Running out of time and No both go through ShowInterstitialThenLose to Lose, while SkipAd calls
 * Lose directly. A refusal in OnEnable raises onLose itself and deactivates the object instead of
 * closing the window.
 */
#include "game/level/revive_window.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "game/level/level_target.h"
#include "game/startup/screen_names.h"
#include "game/ui/window_end.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_ads/i_rewarded.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

void ReviveWindow::Construct(std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    _analytics = std::move(analytics);
}

void ReviveWindow::Construct(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void ReviveWindow::InjectFrom(engine::Container& c) {
    if (auto analytics = c.TryResolve<quorvel::analytics::IAnalytics>())
        Construct(std::move(analytics));
    if (auto ads = c.TryResolve<quorvel::ads::IAdsService>()) Construct(std::move(ads));
}

void ReviveWindow::OnCreate() {
    // Listening to the event covers both places that raise it, Lose and the refusal in OnEnable.
    loseReport_ = onLose.Connect([this] { SendLevelComplete(); });
}

void ReviveWindow::OnDestroyWindow() {
    loseReport_.Disconnect();
}

void ReviveWindow::OnEnable() {
    // onceCalled is set only when an offer stands, so a refusal does not use up the chance, but
    // any enable after a standing offer goes straight to the loss.
    if (!RewardIsLoaded() || onceCalled) {
        StopCount();
        gameObject().SetActive(false);
        onLose.Raise();
        return;
    }
    if (EndWindowExists()) {
        StopCount();
        gameObject().SetActive(false);
        return;
    }
    onceCalled = true;
}

void ReviveWindow::OnDisable() {
    StopCount();
}

void ReviveWindow::StartCount() {
    SendLevelComplete();
    StopCount();  // a second start begins again rather than running two countdowns
    timer = StartRoutine(Countdown());
}

void ReviveWindow::Pause() {
    pause = true;
}

void ReviveWindow::UnPause() {
    pause = false;
}

void ReviveWindow::No() {
    StopCount();
    ShowInterstitialThenLose();
}

void ReviveWindow::SkipAd() {
    Lose();
}

engine::Routine ReviveWindow::Countdown() {
    float t = maxTime;
    SetFill(1);
    if (engine::GameObject* n = no.Get()) n->SetActive(false);
    for (;;) {
        // Tested at the top of the loop, so the empty indicator is set and one more wait passes
        // before the loss. A maxTime of 0 or less loses here at once, before the division by
        // maxTime below.
        if (t <= 0) {
            ShowInterstitialThenLose();
            co_return;
        }
        // t does not change in here, and dt is read only after the pause, so paused frames are not
        // charged to the countdown.
        while (pause) {
            co_await engine::NextFrame{};
        }
        // Real time: the open window has stopped game time.
        float dt = engine::Time::unscaledDeltaTime();
        t = std::max(t - dt, 0.0f);
        engine::GameObject* n = no.Get();
        // With the defaults of 5 and 3 seconds, the control appears once more than 2 seconds have
        // been counted, when the indicator stands just under 0.6.
        if (t < noAppearTime && n && !n->activeSelf()) n->SetActive(true);
        SetFill(t / maxTime);
        co_await engine::WaitRealSeconds{dt};
    }
}

void ReviveWindow::StopCount() {
    if (timer != 0) StopRoutine(timer);
    timer = 0;
}

void ReviveWindow::SetFill(float amount) {
    if (engine::Image* f = fill.Get()) f->fillAmount = amount;
}

void ReviveWindow::ShowInterstitialThenLose() {
    auto interstitial = _ads ? _ads->GetCurrentInterstitial() : nullptr;
    if (!interstitial) {
        Lose();
        return;
    }
    // The network promises exactly one answer; the flag keeps a second from losing twice, and
    // the weak reference ignores an answer that comes after the scene has gone.
    engine::WeakRef<ReviveWindow> self(this);
    // Shared on purpose: the lambda is copied for each of the two callbacks, and a bool captured
    // by value would give each copy a flag of its own.
    auto answered = std::make_shared<bool>(false);
    auto done = [self, answered] {
        if (*answered) return;
        *answered = true;
        if (ReviveWindow* w = self.Get()) w->Lose();
    };
    interstitial->ShowInterstitial(ScreenNames::StartScreen, done, done, false);
}

void ReviveWindow::Lose() {
    // Raised before Close, so the listeners run before the window starts to close.
    onLose.Raise();
    Close();
}

void ReviveWindow::SendLevelComplete() {
    if (!_analytics) return;
    _analytics->Send("ev_level_complete", {{"level", LevelTarget::CurrentLevel()}}, false);
}

bool ReviveWindow::RewardIsLoaded() const {
    auto rewarded = _ads ? _ads->GetRewarded() : nullptr;
    return rewarded && rewarded->RewardIsLoaded();
}

bool ReviveWindow::EndWindowExists() const {
    if (endWindowExists) return endWindowExists();
    return gameObject().world().FindObjectOfType<WindowEnd>() != nullptr;
}

}  // namespace game
