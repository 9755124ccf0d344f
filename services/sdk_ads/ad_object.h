#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "services/sdk_ads/ad_format.h"

namespace sdk::ads {

class AdNetwork;

/// One banner view, interstitial or rewarded ad of a network. Safe to call from any thread.
/// A full-screen ad, once shown, runs until the game's card ends it through Finish.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(AdNetwork& network, AdFormat format, std::string unitId, AdListener listener);

    /// Starts a load; it completes after the network's delay as loaded or failed. A new load
    /// replaces one in flight, whose result is dropped.
    void Load(const AdRequest& request);
    bool IsLoaded() const;
    /// Full screen: consumes the loaded ad and reports shown and paid. Banner: makes the view
    /// visible; the first show of each loaded banner reports paid. Nothing when not loaded.
    void Show();
    /// Banner only: hides the view.
    void Hide();
    bool IsVisible() const;
    /// Whether a full-screen ad is up and not yet finished.
    bool IsShowing() const;
    /// The player closed the full-screen ad: a rewarded ad watched to the end reports its
    /// reward, then every ad reports closed.
    void Finish(bool watchedToEnd);
    /// No callback of this object runs after it returns (it waits for one in progress).
    void Destroy();

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    AdRequest LastRequest() const;
    int LoadCount() const;

private:
    friend class AdNetwork;
    enum class Event { Loaded, Failed, Shown, Reward, Paid, Closed };

    void Deliver(Event event, std::uint64_t generation);
    /// `generation` matters only for load results.
    void Post(Event event, double delaySeconds, std::uint64_t generation);

    AdNetwork& network_;
    const AdFormat format_;
    const std::string unitId_;
    const AdListener listener_;

    mutable std::mutex mutex_;
    // Held while a callback runs, so Destroy waits for it; recursive because a callback may
    // destroy its own object (a closed ad requesting the next one).
    std::recursive_mutex deliveryMutex_;
    bool destroyed_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool visible_ = false;
    bool paidThisLoad_ = false;
    std::uint64_t generation_ = 0;
    int loadCount_ = 0;
    AdRequest lastRequest_;
};

}  // namespace sdk::ads
