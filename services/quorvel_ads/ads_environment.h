#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/sdk_ads/ad_network.h"

namespace engine {
class World;
}

namespace quorvel::ads {

/// What the ads service reaches the outside through; every empty member has a plain default
/// (code "default", networks from assets/ad_networks/ on the steady clock, the current world,
/// the system clock).
struct AdsEnvironment {
    /// Asks for the user's language code; the answer may come later, on the main loop.
    std::function<void(std::function<void(const std::string&)>)> requestCode;
    /// The network standing for the main SDK (false) or the alternative one (true).
    std::function<std::unique_ptr<sdk::ads::AdNetwork>(bool alternative)> makeNetwork;
    /// Hooks the network's main-loop deliveries into the frame loop of `world`.
    std::function<void(sdk::ads::AdNetwork&, engine::World&)> attachNetwork;
    /// Where the blocks' dispatchers and the pacing's handler live.
    std::function<engine::World&()> world;
    /// Seconds since the epoch on the calendar clock, for the pacing.
    std::function<std::int64_t()> wallClock;
    /// The editor always plays on the main network.
    bool inEditor = false;
};

}  // namespace quorvel::ads
