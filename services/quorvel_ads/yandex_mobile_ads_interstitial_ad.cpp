/*
 * Shows interstitials from one ad object that is loaded again after each dismissal.
 * ShowInterstitial creates a dispatcher for the show and publishes its queue; OnDismissed, raised
 * by the network, reloads the ad and queues HandleClose there, which reports the show and calls
 * the end callback on the main loop. The mutex guards the dispatcher reference and its queue,
 * which both sides use.
 */
#include "services/quorvel_ads/yandex_mobile_ads_interstitial_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"

namespace quorvel::ads {

namespace {

void DetachIfLive(const engine::WeakRef<MainThreadDispatcher>& dispatcher) {
    if (MainThreadDispatcher* live = dispatcher.Get(); live && !live->gameObject().IsDestroying()) {
        live->Detach();
    }
}

}  // namespace

YandexMobileAdsInterstitialAd::YandexMobileAdsInterstitialAd(
    analytics::IAnalytics& analytics, std::string placementId,
    std::function<void()> onInterstitialLoaded, sdk::ads::AdNetwork& network, engine::World& world)
    : analytics_(analytics),
      placementId_(std::move(placementId)),
      world_(world),
      onInterstitialLoaded_(std::move(onInterstitialLoaded)) {
    sdk::ads::AdListener listener;
    listener.onLoaded = [this] { OnLoadFinished("[IAnalytics] InterstitialAdOnOnAdLoaded"); };
    listener.onFailedToLoad = [this](const std::string&) {
        OnLoadFinished("[IAnalytics] InterstitialAdOnOnAdFailedToLoad");
    };
    listener.onClosed = [this] { OnDismissed(); };
    ad_ = network.Create(sdk::ads::AdFormat::Interstitial, placementId_, std::move(listener));
}

YandexMobileAdsInterstitialAd::~YandexMobileAdsInterstitialAd() {
    ad_->Destroy();
    std::lock_guard lock(mutex_);
    // Drops a close task still waiting, since it captures this block.
    DetachIfLive(closeDispatcher_);
}

void YandexMobileAdsInterstitialAd::RequestInterstitial(bool) {
    ad_->Load({});
}

void YandexMobileAdsInterstitialAd::ShowInterstitial(const std::string& targetScreen,
                                                     std::function<void()> onEnd,
                                                     std::function<void()> onFail,
                                                     bool skipRestrictions) {
    if (!enabled_) {
        if (onFail) onFail();
        return;
    }
    onEnd_ = std::move(onEnd);
    // A refusal by canLaunch_ counts as a normal end, not a failure: the caller goes on through
    // onEnd, with no dispatcher created and no event sent.
    if (!skipRestrictions && canLaunch_ && !canLaunch_()) {
        std::function<void()> end = onEnd_;
        if (end) end();
        return;
    }
    targetScreen_ = targetScreen;
    auto* dispatcher = MainThreadDispatcher::Create(world_, "I Dispatcher");
    dispatcher->Launch();
    {
        // Published before Show, so that a dismissal finds this show's queue.
        std::lock_guard lock(mutex_);
        closeDispatcher_.Reset(dispatcher);
        closeQueue_ = dispatcher->Queue();
    }
    const analytics::Parameters parameters = {{"to_screen", targetScreen},
                                              {"placement_id", placementId_}};
    analytics_.Send("ad_int_trig", parameters, false);
    if (ad_->IsLoaded()) {
        // Told only when an ad is about to show, so refused or failed attempts do not reach it.
        if (launched_) launched_();
        ad_->Show();
        analytics_.Send("ad_int_start", parameters, false);
        engine::Prefs::SetInt("InterstitialCounter",
                              engine::Prefs::GetInt("InterstitialCounter", 0) + 1);
        return;
    }
    analytics_.Send("ad_int_fail", parameters, false);
    // No close will arrive for this attempt, so its dispatcher goes before onFail, which may start
    // another show.
    dispatcher->Detach();
    if (onFail) onFail();
}

std::shared_ptr<sdk::ads::AdObject> YandexMobileAdsInterstitialAd::ShowingAd() const {
    return ad_->IsShowing() ? ad_ : nullptr;
}

void YandexMobileAdsInterstitialAd::OnLoadFinished(const char* logLine) {
    engine::Log::Info(logLine);
    // Taken out before the call, so the startup callback runs once, after the first load whether
    // it succeeded or failed; later loads find it empty.
    std::function<void()> startup = std::exchange(onInterstitialLoaded_, nullptr);
    if (startup) startup();
}

void YandexMobileAdsInterstitialAd::OnDismissed() {
    ad_->Load({});
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = closeQueue_;
        dispatcher = closeDispatcher_;
    }
    // Added after the lock is released; the task carries this show's dispatcher, so that of a
    // newer show is left alone.
    if (queue) queue->Add([this, dispatcher] { HandleClose(dispatcher); });
}

void YandexMobileAdsInterstitialAd::HandleClose(engine::WeakRef<MainThreadDispatcher> dispatcher) {
    analytics_.Send("ad_int_show", {{"to_screen", targetScreen_}, {"placement_id", placementId_}},
                    false);
    // Copied because the callback may start another show, which assigns onEnd_ while it runs.
    std::function<void()> end = onEnd_;
    if (end) end();
    DetachIfLive(dispatcher);
}

}  // namespace quorvel::ads
