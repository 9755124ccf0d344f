#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_ads/interstitial_limitations_handler.h"
#include "services/quorvel_ads/quorvel_ads_settings.h"

namespace quorvel::ads {

/// Paces interstitials: one may start only when `TimeLimit` seconds have passed since the last
/// one started and the player has tapped `ClicksLimit` times since. The start time survives
/// restarts under "Interstitial_Timer"; the taps do not.
class Limitations {
public:
    /// Seconds since the epoch on the wall clock.
    using WallClock = std::function<std::int64_t()>;
    static constexpr const char* kTimerKey = "Interstitial_Timer";

    /// Installs the check and the launch step on each block and makes the handler that counts
    /// taps in `world`. An empty clock means the system clock.
    Limitations(const QuorvelAdsSettings& settings, std::vector<IInterstitialBase*> blocks,
                engine::World& world, WallClock clock = {});
    /// Takes its check and launch step off the blocks again; the blocks must still exist and
    /// not have been handed to a newer pacing.
    ~Limitations();
    Limitations(const Limitations&) = delete;
    Limitations& operator=(const Limitations&) = delete;

    bool IsAvailable() const;
    /// An interstitial is about to show: the pacing starts again.
    void Launched();
    /// Counts a tap if the pointer went down this frame.
    void CountTap();
    int TapCount() const { return taps_; }

    /// The stored form of a moment: local date and time to the second.
    static std::string FormatTime(std::int64_t epochSeconds);
    /// Back from FormatTime; the minimum when unreadable (a hand edit, another format).
    static std::int64_t ParseTime(const std::string& text);

private:
    QuorvelAdsSettings settings_;
    std::vector<IInterstitialBase*> blocks_;
    engine::World& world_;
    WallClock clock_;
    engine::WeakRef<InterstitialLimitationsHandler> handler_;
    int taps_ = 0;
};

}  // namespace quorvel::ads
