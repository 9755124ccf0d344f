/*
 * Loads and shows one network's interstitial ads and carries their events from the network's
 * thread to the main loop. A request puts a fresh ad in ad_ and loads it. A show creates two
 * dispatchers and keeps their queues, then starts the ad if it is loaded. OnClosed and OnPaid put
 * tasks on those queues, and HandleClose and HandlePaid finish the work on the main loop with
 * analytics and callbacks. State that both threads use is guarded by mutex_, while onEnd_,
 * targetScreen_, canLaunch_ and launched_ belong to the main loop and take no lock.
 */
#include "services/quorvel_ads/interstitial.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/ad_requests.h"

namespace quorvel::ads {

namespace {

constexpr const char* kInterstitialCounter = "InterstitialCounter";

// The reference is weak because the scene object can go before the block does; one that is gone or
// already being destroyed is left alone.
void DetachIfLive(const engine::WeakRef<MainThreadDispatcher>& dispatcher) {
    if (MainThreadDispatcher* live = dispatcher.Get(); live && !live->gameObject().IsDestroying()) {
        live->Detach();
    }
}

}  // namespace

Interstitial::Interstitial(std::string interstitialSplashID, std::string interstitialID,
                           analytics::IAnalytics& analytics,
                           std::function<void()> onInterstitialLoaded, sdk::ads::AdNetwork& network,
                           engine::World& world)
    : splashID_(std::move(interstitialSplashID)),
      interstitialID_(std::move(interstitialID)),
      analytics_(analytics),
      network_(network),
      world_(world),
      currentUnit_(interstitialID_),
      onInterstitialLoaded_(std::move(onInterstitialLoaded)) {}

Interstitial::~Interstitial() {
    // A close may be requesting the next ad on the network's thread right now: keep
    // destroying until none is left, so no callback reaches this block afterwards.
    for (;;) {
        std::shared_ptr<sdk::ads::AdObject> ad;
        {
            std::lock_guard lock(mutex_);
            // Set under the same lock that RequestInterstitial checks, so a request either stored
            // its ad before this pass, and the pass takes it, or finds the flag and stores
            // nothing.
            closing_ = true;
            ad = std::move(ad_);
        }
        if (!ad) break;
        // Runs without the lock: a callback under way may need mutex_, and would hang if
        // destroying the ad waited for that callback.
        ad->Destroy();
    }
    std::lock_guard lock(mutex_);
    DetachIfLive(closeDispatcher_);
    DetachIfLive(paidDispatcher_);
}

bool Interstitial::InterstitialIsLoaded() const {
    auto ad = CurrentAd();
    return ad && ad->IsLoaded();
}

void Interstitial::RequestInterstitial(bool isSplash) {
    std::string unit;
    {
        std::unique_lock lock(mutex_);
        if (closing_) return;
        if (!enabled_) {
            // Start-up must not wait for an ad that will never be asked for. A close that
            // finds the block switched off comes from the network's thread, where start-up
            // (long over by then) is not to be touched.
            std::function<void()> startup = onInterstitialLoaded_;
            // Released before the call, because startup may call back into this block and mutex_
            // cannot be locked twice by one thread.
            lock.unlock();
            if (startup && !network_.OnNetworkThread()) startup();
            return;
        }
        currentUnit_ = isSplash ? splashID_ : interstitialID_;
        unit = currentUnit_;
    }
    sdk::ads::AdListener listener;
    listener.onClosed = [this] { OnClosed(); };
    listener.onLoaded = [this] { OnLoadFinished("[IAnalytics] InterstitialAdOnOnAdLoaded"); };
    listener.onFailedToLoad = [this](const std::string&) {
        OnLoadFinished("[IAnalytics] InterstitialAdOnOnAdFailedToLoad");
    };
    listener.onPaid = [this](const sdk::ads::AdValue& value) { OnPaid(value); };
    auto fresh = network_.Create(sdk::ads::AdFormat::Interstitial, unit, std::move(listener));
    std::shared_ptr<sdk::ads::AdObject> old;
    {
        std::lock_guard lock(mutex_);
        // Checked again because the destructor may have begun while the ad was being created
        // without the lock; storing the ad now could leave it behind after the destructor's loop.
        if (closing_) return;
        old = std::exchange(ad_, fresh);
    }
    if (old) old->Destroy();
    // Loading starts only after the ad is in ad_, so a load result concerns an ad the block
    // already holds.
    fresh->Load(MakeAdRequest());
}

// A switched-off block answers with onFail and leaves the previous onEnd_ in place. A refusal by
// the launch condition answers with onEnd. Otherwise AttemptShow takes over, and onEnd_ waits for
// HandleClose.
void Interstitial::ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                                    std::function<void()> onFail, bool skipRestrictions) {
    bool enabled = false;
    {
        std::lock_guard lock(mutex_);
        enabled = enabled_;
    }
    if (!enabled) {
        if (onFail) onFail();
        return;
    }
    onEnd_ = std::move(onEnd);
    // The order matters: skipRestrictions means the condition is not even asked, and an empty
    // condition must be ruled out before the call, since calling an empty std::function throws.
    if (skipRestrictions || !canLaunch_ || canLaunch_()) {
        AttemptShow(targetScreen, std::move(onFail));
        return;
    }
    // Refused by the pacing: the caller carries on as after a closed ad, and nothing is sent.
    std::function<void()> end = onEnd_;
    if (end) end();
}

void Interstitial::AttemptShow(const std::string& targetScreen, std::function<void()> onFail) {
    targetScreen_ = targetScreen;
    auto* closeDispatcher = MainThreadDispatcher::Create(world_, "I Dispatcher");
    auto* paidDispatcher = MainThreadDispatcher::Create(world_, "P Dispatcher");
    closeDispatcher->Launch();
    paidDispatcher->Launch();
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        // Stored before Show, because the close and the revenue come on another thread and look up
        // their queue here; with the fields set later they could find none, or that of an earlier
        // show.
        closeDispatcher_.Reset(closeDispatcher);
        paidDispatcher_.Reset(paidDispatcher);
        closeQueue_ = closeDispatcher->Queue();
        paidQueue_ = paidDispatcher->Queue();
        unit = currentUnit_;
    }
    // Built once, so the trigger and the start or failure that follows report the same unit even
    // if a request changes currentUnit_ in between.
    const analytics::Parameters parameters = {{"to_screen", targetScreen}, {"placement_id", unit}};
    analytics_.Send("ad_int_trig", parameters, false);
    auto ad = CurrentAd();
    if (ad && ad->IsLoaded()) {
        // Runs before Show, and only for a loaded ad. With Limitations attached this restarts the
        // pacing, so a failed attempt costs the player neither time nor taps.
        if (launched_) launched_();
        ad->Show();
        analytics_.Send("ad_int_start", parameters, false);
        engine::Prefs::SetInt(kInterstitialCounter,
                              engine::Prefs::GetInt(kInterstitialCounter, 0) + 1);
        return;
    }
    analytics_.Send("ad_int_fail", parameters, false);
    // Nothing will ever be queued on this attempt's dispatchers.
    closeDispatcher->Detach();
    paidDispatcher->Detach();
    // Called last, when this attempt's dispatchers are already detached, because the callback may
    // start another show.
    if (onFail) onFail();
}

// Read by the next request or show; an ad already held stays as it is.
void Interstitial::SetEnabled(bool value) {
    std::lock_guard lock(mutex_);
    enabled_ = value;
}

InterstitialLaunchCondition Interstitial::GetIsInterstitialCanLaunch() const {
    return canLaunch_;
}

void Interstitial::SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) {
    canLaunch_ = std::move(condition);
}

std::function<void()> Interstitial::GetInterstitialLaunched() const {
    return launched_;
}

void Interstitial::SetInterstitialLaunched(std::function<void()> callback) {
    launched_ = std::move(callback);
}

engine::Connection Interstitial::AddListenerOnPaidEvent(PaidListener listener) {
    if (!listener) return {};
    return paidListeners_.Connect(std::move(listener));
}

void Interstitial::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    connection.Disconnect();
}

std::shared_ptr<sdk::ads::AdObject> Interstitial::ShowingAd() const {
    auto ad = CurrentAd();
    return ad && ad->IsShowing() ? ad : nullptr;
}

std::string Interstitial::CurrentUnit() const {
    std::lock_guard lock(mutex_);
    return currentUnit_;
}

std::shared_ptr<sdk::ads::AdObject> Interstitial::CurrentAd() const {
    std::lock_guard lock(mutex_);
    return ad_;
}

// Success and failure both end here. The callback is taken out under the lock, so only the first
// result runs it: if the first load fails and the reload after a later show succeeds, the second
// call finds it empty.
void Interstitial::OnLoadFinished(const char* logLine) {
    engine::Log::Info(logLine);
    std::function<void()> startup;
    {
        std::lock_guard lock(mutex_);
        startup = std::exchange(onInterstitialLoaded_, nullptr);
    }
    if (startup) startup();
}

void Interstitial::OnClosed() {
    RequestInterstitial(false);
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = closeQueue_;
        dispatcher = closeDispatcher_;
    }
    // The task carries the dispatcher of its own show, as closeDispatcher_ may name a newer one by
    // the time the task runs.
    if (queue) queue->Add([this, dispatcher] { HandleClose(dispatcher); });
}

void Interstitial::OnPaid(const sdk::ads::AdValue& value) {
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = paidQueue_;
        dispatcher = paidDispatcher_;
    }
    // Converted here, so the queued task owns a report and does not hold on to the network's value
    // after this callback returns.
    const RevenueReport report = ToRevenueReport(value);
    if (queue) queue->Add([this, report, dispatcher] { HandlePaid(report, dispatcher); });
}

void Interstitial::HandleClose(engine::WeakRef<MainThreadDispatcher> dispatcher) {
    analytics_.Send("ad_int_show", {{"to_screen", targetScreen_}, {"placement_id", CurrentUnit()}},
                    false);
    // The callback may start the next show, which replaces the kept one.
    std::function<void()> end = onEnd_;
    if (end) end();
    // Detached after the callback and through the reference passed in: if end started another
    // show, closeDispatcher_ now belongs to that one.
    DetachIfLive(dispatcher);
}

void Interstitial::HandlePaid(const RevenueReport& report,
                              engine::WeakRef<MainThreadDispatcher> dispatcher) {
    if (report.valueMicros == 0) return;
    // Read once, so analytics and the listeners are given the same unit.
    const std::string unit = CurrentUnit();
    analytics_.Send(
        "ad_int_paid",
        {{"placement_id", unit}, {"to_screen", targetScreen_}, {"price", PriceOf(report)}}, false);
    paidListeners_.Raise(report, unit, "interstitial");
    DetachIfLive(dispatcher);
}

}  // namespace quorvel::ads
