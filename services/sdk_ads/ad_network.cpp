#include "services/sdk_ads/ad_network.h"

#include <algorithm>
#include <chrono>

namespace sdk::ads {

namespace {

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
      worker_([this] { Run(); }) {}

AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeCv_.notify_all();
    worker_.join();
}

std::shared_ptr<AdObject> AdNetwork::Create(AdFormat format, std::string unitId,
                                            AdListener listener) {
    return std::make_shared<AdObject>(*this, format, std::move(unitId), std::move(listener));
}

std::size_t AdNetwork::DrainMainThread() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mainMutex_);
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

void AdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    wake_ = true;
    wakeCv_.notify_all();
    idleCv_.wait(lock, [this] { return IdleLocked(); });
}

void AdNetwork::Schedule(double delaySeconds, std::function<void()> delivery) {
    {
        std::lock_guard lock(mutex_);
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
    const double roll = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return roll < settings_.fillRate;
}

double AdNetwork::DrawDelay() {
    std::lock_guard lock(mutex_);
    const double roll = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return settings_.loadDelayMin + roll * (settings_.loadDelayMax - settings_.loadDelayMin);
}

double AdNetwork::Now() const {
    return clock_();
}

bool AdNetwork::IdleLocked() const {
    return stopping_ || (!wake_ && !delivering_ && (pending_.empty() || pending_.top().at > Now()));
}

void AdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_ = false;
        const double now = Now();
        if (!pending_.empty() && pending_.top().at <= now) {
            std::function<void()> delivery = pending_.top().delivery;
            pending_.pop();
            delivering_ = true;
            lock.unlock();
            delivery();
            lock.lock();
            delivering_ = false;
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
