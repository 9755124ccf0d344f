/*
 * Runs one simulated ad from load to close, turning calls into callbacks on the listener. State
 * changes happen at once under mutex_, while callbacks are scheduled through the network and
 * arrive later by way of Post and Deliver. A load must be delivered as filled before Show has any
 * effect, and a full-screen ad must be showing before Finish has any.
 */
#include "services/sdk_ads/ad_object.h"

#include "services/sdk_ads/ad_network.h"

namespace sdk::ads {

AdObject::AdObject(AdNetwork& network, AdFormat format, std::string unitId, AdListener listener)
    : network_(network),
      format_(format),
      unitId_(std::move(unitId)),
      listener_(std::move(listener)) {}

void AdObject::Load(const AdRequest& request) {
    const bool filled = network_.DrawFill();
    const double delay = network_.DrawDelay();
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // Numbers the load so that Deliver can tell its result from an older one: if load 1 is
        // still pending when load 2 starts, generation_ is 2 and result 1 is dropped.
        generation = ++generation_;
        ++loadCount_;
        lastRequest_ = request;
        loaded_ = false;
        paidThisLoad_ = false;
    }
    Post(filled ? Event::Loaded : Event::Failed, delay, generation);
}

bool AdObject::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

void AdObject::Show() {
    bool paid = false;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || !loaded_) return;
        if (format_ == AdFormat::Banner) {
            visible_ = true;
            // A banner shown, hidden and shown again pays once; the next Load clears the flag, so
            // the show after that load pays again.
            paid = !paidThisLoad_;
            paidThisLoad_ = true;
        } else {
            // Returns before loaded_ is cleared, so an ad loaded while another is on screen stays
            // ready for later.
            if (showing_) return;
            loaded_ = false;
            showing_ = true;
            paid = true;
        }
    }
    if (format_ != AdFormat::Banner) Post(Event::Shown, 0, 0);
    if (paid) Post(Event::Paid, 0, 0);
}

void AdObject::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

bool AdObject::IsVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool AdObject::IsShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

void AdObject::Finish(bool watchedToEnd) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || !showing_) return;
        // Clearing this under the lock makes a second Finish do nothing, so reward and close are
        // posted once per shown ad.
        showing_ = false;
    }
    if (watchedToEnd && format_ == AdFormat::Rewarded) Post(Event::Reward, 0, 0);
    Post(Event::Closed, 0, 0);
}

void AdObject::Destroy() {
    // Taken before mutex_, in the same order as Deliver. Waiting here with mutex_ held would
    // deadlock with a running callback that calls back into this object.
    std::lock_guard delivery(deliveryMutex_);
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
}

AdRequest AdObject::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

int AdObject::LoadCount() const {
    std::lock_guard lock(mutex_);
    return loadCount_;
}

void AdObject::Post(Event event, double delaySeconds, std::uint64_t generation) {
    // A pending event doesn't keep the ad alive; if its last owner lets go first, the event is
    // dropped.
    std::weak_ptr<AdObject> self = weak_from_this();
    auto deliver = [self, event, generation] {
        if (auto object = self.lock()) object->Deliver(event, generation);
    };
    if (event == Event::Loaded || event == Event::Failed) {
        // The load completes on the network's thread and its result reaches the game on the
        // main loop, as the real SDKs offer.
        AdNetwork& network = network_;
        network_.Schedule(delaySeconds, [&network, deliver] { network.PostMain(deliver); });
    } else {
        network_.Schedule(delaySeconds, deliver);
    }
}

void AdObject::Deliver(Event event, std::uint64_t generation) {
    std::lock_guard delivery(deliveryMutex_);
    {
        // Released before the listener is called, because mutex_ is not recursive and a callback
        // may call Load or Show on this same object.
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        if (event == Event::Loaded || event == Event::Failed) {
            if (generation != generation_) return;  // a newer load replaced this one
            loaded_ = event == Event::Loaded;
        }
    }
    const AdNetworkSettings& s = network_.Settings();
    switch (event) {
        case Event::Loaded:
            if (listener_.onLoaded) listener_.onLoaded();
            break;
        case Event::Failed:
            if (listener_.onFailedToLoad) listener_.onFailedToLoad("No fill");
            break;
        case Event::Shown:
            if (listener_.onShown) listener_.onShown();
            break;
        case Event::Reward:
            if (listener_.onRewardEarned)
                listener_.onRewardEarned(AdReward{s.rewardType, s.rewardAmount});
            break;
        case Event::Paid:
            if (listener_.onPaid) {
                // Amounts are in millionths, so the default 8000 for an interstitial is 0.008 of
                // the currency unit.
                const std::int64_t micros = format_ == AdFormat::Banner ? s.bannerRevenueMicros
                                            : format_ == AdFormat::Interstitial
                                                ? s.interstitialRevenueMicros
                                                : s.rewardedRevenueMicros;
                listener_.onPaid(AdValue{micros, s.currencyCode, 1});
            }
            break;
        case Event::Closed:
            if (listener_.onClosed) listener_.onClosed();
            break;
    }
}

}  // namespace sdk::ads
