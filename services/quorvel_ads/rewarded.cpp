/*
 * Runs rewarded shows, moving the network's callbacks onto the main loop. RequestRewardedVideo
 * replaces the current ad and loads the new one; ShowReward creates two dispatchers for the show
 * and publishes their queues. OnRewardEarned and OnPaid then queue HandleReward and HandlePaid
 * there, while OnClosed requests the next ad. The mutex guards the ad, the queues and the
 * dispatcher references that both threads touch, and it is released before calls into an ad.
 */
#include "services/quorvel_ads/rewarded.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/ad_requests.h"

namespace quorvel::ads {

namespace {

constexpr const char* kRewardedCounter = "RewardedCounter";

// A dispatcher that is gone or already being destroyed is skipped, so its object is not destroyed
// twice; the reference is emptied either way.
void DetachIfLive(engine::WeakRef<MainThreadDispatcher>& dispatcher) {
    if (MainThreadDispatcher* live = dispatcher.Get(); live && !live->gameObject().IsDestroying()) {
        live->Detach();
    }
    dispatcher.Reset();
}

}  // namespace

Rewarded::Rewarded(std::string videoID, analytics::IAnalytics& analytics,
                   sdk::ads::AdNetwork& network, engine::World& world)
    : videoID_(std::move(videoID)), analytics_(analytics), network_(network), world_(world) {}

Rewarded::~Rewarded() {
    // A closed ad may be requesting the next one on the network's thread right now: keep
    // destroying until no ad is left, so no callback can reach this block afterwards.
    for (;;) {
        std::shared_ptr<sdk::ads::AdObject> ad;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            ad = std::move(ad_);
        }
        if (!ad) break;
        // Called without the lock, because a callback on the network's thread takes the same
        // non-recursive mutex. The first pass has set closing_, so no later request stores an ad
        // and the next pass finds none.
        ad->Destroy();
    }
    std::lock_guard lock(mutex_);
    // Tasks still queued capture this block, so they are dropped with their dispatchers.
    DetachIfLive(rewardDispatcher_);
    DetachIfLive(paidDispatcher_);
}

void Rewarded::RequestRewardedVideo() {
    sdk::ads::AdListener listener;
    listener.onRewardEarned = [this](const sdk::ads::AdReward&) { OnRewardEarned(); };
    listener.onClosed = [this] { OnClosed(); };
    listener.onPaid = [this](const sdk::ads::AdValue& value) { OnPaid(value); };
    auto fresh = network_.Create(sdk::ads::AdFormat::Rewarded, videoID_, std::move(listener));
    std::shared_ptr<sdk::ads::AdObject> old;
    {
        std::lock_guard lock(mutex_);
        // The block is being destroyed: the new ad is dropped unloaded and not stored, which lets
        // the destructor's loop end.
        if (closing_) return;
        old = std::exchange(ad_, fresh);
    }
    // Destroyed outside the lock; `old` keeps the ad alive until then, even when this runs from
    // that ad's own onClosed.
    if (old) old->Destroy();
    fresh->Load(MakeAdRequest());
}

bool Rewarded::RewardIsLoaded() const {
    auto ad = CurrentAd();
    return ad && ad->IsLoaded();
}

void Rewarded::ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                          std::function<void()> onNotLoaded) {
    reward_ = std::move(reward);
    rewardInfo_ = rewardInfo;
    auto* rewardDispatcher = MainThreadDispatcher::Create(world_, "R Dispatcher");
    auto* paidDispatcher = MainThreadDispatcher::Create(world_, "P Dispatcher");
    rewardDispatcher->Launch();
    paidDispatcher->Launch();
    {
        // Published before Show, so a callback arriving during it already finds this show's
        // queues.
        std::lock_guard lock(mutex_);
        rewardDispatcher_.Reset(rewardDispatcher);
        paidDispatcher_.Reset(paidDispatcher);
        rewardQueue_ = rewardDispatcher->Queue();
        paidQueue_ = paidDispatcher->Queue();
    }
    const analytics::Parameters parameters = {{"reward", rewardInfo}, {"placement_id", videoID_}};
    auto ad = CurrentAd();
    if (ad && ad->IsLoaded()) {
        ad->Show();
        analytics_.Send("ad_rew_start", parameters, false);
        return;
    }
    analytics_.Send("ad_rew_fail", parameters, false);
    // Nothing will ever be queued on this show's dispatchers.
    rewardDispatcher->Detach();
    paidDispatcher->Detach();
    // Called last, so it may start another show: this one's dispatchers are already detached. No
    // new ad is requested here.
    if (onNotLoaded) onNotLoaded();
}

engine::Connection Rewarded::AddListenerOnPaidEvent(PaidListener listener) {
    if (!listener) return {};
    return paidListeners_.Connect(std::move(listener));
}

void Rewarded::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    connection.Disconnect();
}

std::shared_ptr<sdk::ads::AdObject> Rewarded::ShowingAd() const {
    auto ad = CurrentAd();
    return ad && ad->IsShowing() ? ad : nullptr;
}

std::shared_ptr<sdk::ads::AdObject> Rewarded::CurrentAd() const {
    std::lock_guard lock(mutex_);
    return ad_;
}

void Rewarded::OnRewardEarned() {
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = rewardQueue_;
        // Copied so that the task detaches the dispatcher of its own show, even if a newer show
        // has replaced the member by the time it runs.
        dispatcher = rewardDispatcher_;
    }
    if (queue) queue->Add([this, dispatcher] { HandleReward(dispatcher); });
}

void Rewarded::OnClosed() {
    RequestRewardedVideo();
}

void Rewarded::OnPaid(const sdk::ads::AdValue& value) {
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = paidQueue_;
        dispatcher = paidDispatcher_;
    }
    const RevenueReport report = ToRevenueReport(value);
    if (queue) queue->Add([this, report, dispatcher] { HandlePaid(report, dispatcher); });
}

void Rewarded::HandleReward(engine::WeakRef<MainThreadDispatcher> dispatcher) {
    analytics_.Send("ad_rew_show", {{"reward", rewardInfo_}, {"placement_id", videoID_}}, false);
    // Counts earned rewards, not shows: it goes up here and not in ShowReward.
    engine::Prefs::SetInt(kRewardedCounter, engine::Prefs::GetInt(kRewardedCounter, 0) + 1);
    // The callback may start the next show, which replaces the kept one.
    std::function<void()> reward = reward_;
    if (reward) reward();
    // Comes last, since Detach destroys the object whose loop is running this task.
    DetachIfLive(dispatcher);
}

void Rewarded::HandlePaid(const RevenueReport& report,
                          engine::WeakRef<MainThreadDispatcher> dispatcher) {
    if (report.valueMicros == 0) return;
    analytics_.Send(
        "ad_rew_paid",
        {{"placement_id", videoID_}, {"reward", rewardInfo_}, {"price", PriceOf(report)}}, false);
    paidListeners_.Raise(report, videoID_, "rewarded");
    DetachIfLive(dispatcher);
}

}  // namespace quorvel::ads
