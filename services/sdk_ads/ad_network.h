#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/sdk_ads/ad_format.h"
#include "services/sdk_ads/ad_network_settings.h"
#include "services/sdk_ads/ad_object.h"

namespace sdk::ads {

/// A simulated ad network: loads complete after a delay and may go unfilled, and callbacks
/// arrive on the network's own thread. Fill and delays come from a seeded generator, so a
/// run is repeatable; the clock can be injected so that tests and headless runs decide when
/// "later" is. Outlives every ad object it creates.
class AdNetwork {
public:
    /// Seconds on any fixed origin.
    using Clock = std::function<double()>;

    /// An empty clock means the steady clock.
    AdNetwork(std::string name, AdNetworkSettings settings, std::uint64_t seed, Clock clock = {});
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    std::shared_ptr<AdObject> Create(AdFormat format, std::string unitId, AdListener listener);

    const std::string& Name() const { return name_; }
    const AdNetworkSettings& Settings() const { return settings_; }

    /// Runs the loaded and failed-to-load callbacks that have arrived; the main loop calls it
    /// each frame. Returns how many ran.
    std::size_t DrainMainThread();
    /// The injected clock moved: deliver what has fallen due.
    void Poke();
    /// Blocks until everything due by the clock has been delivered (tests, headless runs).
    void WaitIdle();
    bool OnNetworkThread() const { return std::this_thread::get_id() == worker_.get_id(); }

    // What the developer console shows of the network and the switch it offers.
    /// What the next load of any of this network's ads does: drawn from the fill rate, or
    /// made to fail or to fill once. The draw is made either way, so later loads stay as
    /// they would have been.
    enum class NextLoad { Drawn, Fail, Fill };
    void SetNextLoad(NextLoad next);
    NextLoad PendingNextLoad() const;
    /// One live ad object of the network.
    struct AdState {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        bool loaded = false;
        int loadCount = 0;
    };
    std::vector<AdState> Ads() const;
    /// The latest callbacks, oldest first, as "loaded Rewarded R-M-1".
    std::vector<std::string> LastCallbacks() const;
    static constexpr std::size_t kCallbacksKept = 8;
    /// Every network alive now, oldest first.
    static std::vector<AdNetwork*> Live();

private:
    friend class AdObject;
    struct Pending {
        double at = 0;
        std::uint64_t order = 0;
        std::function<void()> delivery;
    };
    struct Later {
        bool operator()(const Pending& a, const Pending& b) const {
            return a.at != b.at ? a.at > b.at : a.order > b.order;
        }
    };

    void Schedule(double delaySeconds, std::function<void()> delivery);
    void PostMain(std::function<void()> delivery);
    bool DrawFill();
    double DrawDelay();
    double Now() const;
    bool IdleLocked() const;
    void Run();

    const std::string name_;
    const AdNetworkSettings settings_;
    const Clock clock_;
    const bool injectedClock_;

    std::mutex mutex_;
    std::condition_variable wakeCv_;
    std::condition_variable idleCv_;
    std::priority_queue<Pending, std::vector<Pending>, Later> pending_;
    std::uint64_t nextOrder_ = 0;
    std::mt19937_64 random_;
    bool wake_ = false;
    bool delivering_ = false;
    bool stopping_ = false;

    std::mutex mainMutex_;
    std::deque<std::function<void()>> mainQueue_;

    std::atomic<NextLoad> nextLoad_{NextLoad::Drawn};
    AdListener Watched(AdFormat format, const std::string& unitId, AdListener listener);
    void Remember(std::string callback);
    mutable std::mutex watchMutex_;
    std::vector<std::weak_ptr<AdObject>> ads_;
    std::deque<std::string> callbacks_;

    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace sdk::ads
