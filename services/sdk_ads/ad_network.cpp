/*
 * Simulates an ad network with one worker thread that runs scheduled deliveries in order of due
 * time. Deliveries posted for the main loop wait in a second queue until DrainMainThread runs
 * them. mutex_ guards the schedule, the generator and the worker's flags; mainMutex_ guards the
 * main queue; watchMutex_ guards the record of ads and recent callbacks. User callbacks run with
 * none of these held, so they may call back into the network.
 */
#include "services/sdk_ads/ad_network.h"

#include <algorithm>
#include <chrono>

namespace sdk::ads {

namespace {

std::mutex liveMutex;
std::vector<AdNetwork*> live;

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return "?";
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AdNetwork::AdNetwork(std::string name, AdNetworkSettings settings, std::uint64_t seed, Clock clock)
    : name_(std::move(name)),
      settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      injectedClock_(static_cast<bool>(clock)),
      random_(seed),
      worker_([this] { Run(); }) {
    std::lock_guard lock(liveMutex);
    live.push_back(this);
}

AdNetwork::~AdNetwork() {
    {
        // Leaves the registry first, so that Live no longer hands out a network that is shutting
        // down.
        std::lock_guard lock(liveMutex);
        std::erase(live, this);
    }
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. A delivery in progress is finished; those still pending are dropped.
        stopping_ = true;
    }
    wakeCv_.notify_all();
    worker_.join();
}

std::shared_ptr<AdObject> AdNetwork::Create(AdFormat format, std::string unitId,
                                            AdListener listener) {
    // Has to come before the next statement, which moves unitId away.
    AdListener watched = Watched(format, unitId, std::move(listener));
    auto ad = std::make_shared<AdObject>(*this, format, std::move(unitId), std::move(watched));
    std::lock_guard lock(watchMutex_);
    // The network holds only weak references, so the caller owns the ad; entries of destroyed ads
    // are cleared out here at each creation.
    std::erase_if(ads_, [](const std::weak_ptr<AdObject>& a) { return a.expired(); });
    ads_.push_back(ad);
    return ad;
}

std::size_t AdNetwork::DrainMainThread() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mainMutex_);
        // Swapping the queue out lets deliveries run without the lock. One that posts another
        // neither deadlocks nor extends this pass: the new one waits for the next drain.
        ready.swap(mainQueue_);
    }
    for (auto& delivery : ready)
        delivery();
    return ready.size();
}

void AdNetwork::Poke() {
    {
        std::lock_guard lock(mutex_);
        wake_ = true;
    }
    wakeCv_.notify_all();
}

// Raising wake_ forces the worker to read the clock again before it can count as idle. Must not be
// called from a delivery, since delivering_ stays set until that delivery returns and the wait
// would not end.
void AdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    wake_ = true;
    wakeCv_.notify_all();
    idleCv_.wait(lock, [this] { return IdleLocked(); });
}

void AdNetwork::Schedule(double delaySeconds, std::function<void()> delivery) {
    {
        std::lock_guard lock(mutex_);
        // With the clock at 10, a delay of 0.5 falls due at 10.5. The order number makes
        // deliveries due at the same moment run in the order they were scheduled.
        pending_.push(Pending{Now() + delaySeconds, nextOrder_++, std::move(delivery)});
        wake_ = true;
    }
    wakeCv_.notify_all();
}

void AdNetwork::PostMain(std::function<void()> delivery) {
    std::lock_guard lock(mainMutex_);
    mainQueue_.push_back(std::move(delivery));
}

bool AdNetwork::DrawFill() {
    std::lock_guard lock(mutex_);
    // The shift leaves 53 random bits, as many as a double holds exactly, so the roll lies in [0,
    // 1): a fill rate of 0 never fills and 1 always does. Drawn before the forced outcome is
    // looked at, to keep the sequence the same.
    const double roll = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // The exchange reads and resets in one step, so a forced outcome applies to a single load.
    const NextLoad next = nextLoad_.exchange(NextLoad::Drawn);
    if (next != NextLoad::Drawn) return next == NextLoad::Fill;
    return roll < settings_.fillRate;
}

void AdNetwork::SetNextLoad(NextLoad next) {
    nextLoad_ = next;
}

AdNetwork::NextLoad AdNetwork::PendingNextLoad() const {
    return nextLoad_;
}

std::vector<AdNetwork::AdState> AdNetwork::Ads() const {
    std::vector<std::weak_ptr<AdObject>> ads;
    {
        std::lock_guard lock(watchMutex_);
        // Copies the list so that the ads are queried without watchMutex_ held; the ones that have
        // expired are skipped.
        ads = ads_;
    }
    std::vector<AdState> states;
    for (const auto& weak : ads) {
        if (auto ad = weak.lock()) {
            states.push_back({ad->Format(), ad->UnitId(), ad->IsLoaded(), ad->LoadCount()});
        }
    }
    return states;
}

std::vector<std::string> AdNetwork::LastCallbacks() const {
    std::lock_guard lock(watchMutex_);
    return {callbacks_.begin(), callbacks_.end()};
}

std::vector<AdNetwork*> AdNetwork::Live() {
    std::lock_guard lock(liveMutex);
    return live;
}

void AdNetwork::Remember(std::string callback) {
    std::lock_guard lock(watchMutex_);
    callbacks_.push_back(std::move(callback));
    while (callbacks_.size() > kCallbacksKept)
        callbacks_.pop_front();
}

// Each callback is noted, then passed on; a callback the game did not set stays a no-op.
AdListener AdNetwork::Watched(AdFormat format, const std::string& unitId, AdListener listener) {
    const std::string what = std::string(" ") + FormatName(format) + " " + unitId;
    auto note = [this, what](const char* event) { Remember(event + what); };
    AdListener w;
    w.onLoaded = [note, f = std::move(listener.onLoaded)] {
        note("loaded");
        if (f) f();
    };
    w.onFailedToLoad = [note, f = std::move(listener.onFailedToLoad)](const std::string& error) {
        note("failed to load");
        if (f) f(error);
    };
    w.onShown = [note, f = std::move(listener.onShown)] {
        note("shown");
        if (f) f();
    };
    w.onClosed = [note, f = std::move(listener.onClosed)] {
        note("closed");
        if (f) f();
    };
    w.onRewardEarned = [note, f = std::move(listener.onRewardEarned)](const AdReward& reward) {
        note("rewarded");
        if (f) f(reward);
    };
    w.onPaid = [note, f = std::move(listener.onPaid)](const AdValue& value) {
        note("paid");
        if (f) f(value);
    };
    return w;
}

double AdNetwork::DrawDelay() {
    std::lock_guard lock(mutex_);
    const double roll = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // A roll of 0.25 between 1 and 3 seconds gives 1.5. It takes from the same generator as
    // DrawFill, so the order of the two calls matters for a repeatable run.
    return settings_.loadDelayMin + roll * (settings_.loadDelayMax - settings_.loadDelayMin);
}

double AdNetwork::Now() const {
    return clock_();
}

// The caller must hold mutex_. Shutdown counts as idle, so that waiters are let go.
bool AdNetwork::IdleLocked() const {
    return stopping_ || (!wake_ && !delivering_ && (pending_.empty() || pending_.top().at > Now()));
}

void AdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_ = false;
        const double now = Now();
        if (!pending_.empty() && pending_.top().at <= now) {
            // Copied because top() gives only const access, and popped before it runs because the
            // delivery may itself push to the queue.
            std::function<void()> delivery = pending_.top().delivery;
            pending_.pop();
            delivering_ = true;
            // A delivery may call Schedule or draw from the generator, both of which lock mutex_;
            // delivering_ tells waiters that work is still under way meanwhile.
            lock.unlock();
            delivery();
            lock.lock();
            delivering_ = false;
            // Starts over, so that shutdown, the clock and newly scheduled work are looked at
            // before the next delivery.
            continue;
        }
        idleCv_.notify_all();
        const auto woken = [this] { return stopping_ || wake_; };
        if (injectedClock_ || pending_.empty()) {
            wakeCv_.wait(lock, woken);
        } else {
            const double wait = std::min(pending_.top().at - now, 1.0);
            wakeCv_.wait_for(lock, std::chrono::duration<double>(wait), woken);
        }
    }
    idleCv_.notify_all();
}

}  // namespace sdk::ads
