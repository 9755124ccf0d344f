/*
 * Runs one rewarded ad object through load, show and reward. ShowReward stores a new dispatcher
 * and its queue under the mutex; the reward callback copies both out and queues HandleReward,
 * which counts the reward, runs the caller's callback, detaches that dispatcher and loads again. A
 * dismissal asks for a load on its own path.
 */
#include "services/quorvel_ads/yandex_mobile_ads_rewarded_ad.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"

namespace quorvel::ads {

namespace {

// Passes over a dispatcher that is gone, and one whose game object still resolves but is already
// being destroyed.
void DetachIfLive(const engine::WeakRef<MainThreadDispatcher>& dispatcher) {
    if (MainThreadDispatcher* live = dispatcher.Get(); live && !live->gameObject().IsDestroying()) {
        live->Detach();
    }
}

}  // namespace

YandexMobileAdsRewardedAd::YandexMobileAdsRewardedAd(std::string placementId,
                                                     analytics::IAnalytics& analytics,
                                                     sdk::ads::AdNetwork& network,
                                                     engine::World& world)
    : placementId_(std::move(placementId)), analytics_(analytics), world_(world) {
    sdk::ads::AdListener listener;
    listener.onClosed = [this] { RequestRewardedVideo(); };
    listener.onRewardEarned = [this](const sdk::ads::AdReward&) { OnRewarded(); };
    ad_ = network.Create(sdk::ads::AdFormat::Rewarded, placementId_, std::move(listener));
}

YandexMobileAdsRewardedAd::~YandexMobileAdsRewardedAd() {
    // The listener's callbacks capture this, so the ad is destroyed while the members they use
    // still exist.
    ad_->Destroy();
    std::lock_guard lock(mutex_);
    DetachIfLive(rewardDispatcher_);
}

void YandexMobileAdsRewardedAd::RequestRewardedVideo() {
    ad_->Load({});
}

void YandexMobileAdsRewardedAd::ShowReward(const std::string& rewardInfo,
                                           std::function<void()> reward,
                                           std::function<void()> onNotLoaded) {
    reward_ = std::move(reward);
    rewardInfo_ = rewardInfo;
    auto* dispatcher = MainThreadDispatcher::Create(world_, "R Dispatcher");
    dispatcher->Launch();
    {
        std::lock_guard lock(mutex_);
        // Set together and before Show, so a reward finds its queue in place and never pairs one
        // show's dispatcher with another's queue.
        rewardDispatcher_.Reset(dispatcher);
        rewardQueue_ = dispatcher->Queue();
    }
    const analytics::Parameters parameters = {{"reward", rewardInfo},
                                              {"placement_id", placementId_}};
    if (ad_->IsLoaded()) {
        ad_->Show();
        analytics_.Send("ad_rew_start", parameters, false);
        return;
    }
    analytics_.Send("ad_rew_fail", parameters, false);
    dispatcher->Detach();
    if (onNotLoaded) onNotLoaded();
}

std::shared_ptr<sdk::ads::AdObject> YandexMobileAdsRewardedAd::ShowingAd() const {
    return ad_->IsShowing() ? ad_ : nullptr;
}

void YandexMobileAdsRewardedAd::OnRewarded() {
    std::shared_ptr<DispatchQueue> queue;
    engine::WeakRef<MainThreadDispatcher> dispatcher;
    {
        std::lock_guard lock(mutex_);
        queue = rewardQueue_;
        dispatcher = rewardDispatcher_;
    }
    // The dispatcher travels by value: if another ShowReward has replaced rewardDispatcher_ by
    // then, this reward still detaches its own.
    if (queue) queue->Add([this, dispatcher] { HandleReward(dispatcher); });
}

void YandexMobileAdsRewardedAd::HandleReward(engine::WeakRef<MainThreadDispatcher> dispatcher) {
    analytics_.Send("ad_rew_show", {{"reward", rewardInfo_}, {"placement_id", placementId_}},
                    false);
    engine::Prefs::SetInt("RewardedCounter", engine::Prefs::GetInt("RewardedCounter", 0) + 1);
    // Run from a copy, because the callback may call ShowReward, which assigns reward_.
    std::function<void()> reward = reward_;
    if (reward) reward();
    DetachIfLive(dispatcher);
    RequestRewardedVideo();
}

}  // namespace quorvel::ads
