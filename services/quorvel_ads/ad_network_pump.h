#pragma once

#include <functional>

#include "engine/core/component.h"
#include "services/sdk_ads/ad_network.h"

namespace engine {
class World;
}

namespace quorvel::ads {

/// Hands a network's load results to the game once per frame, on the main loop. One per
/// network, on a persistent object "Ad Network".
class AdNetworkPump : public engine::Component {
public:
    static constexpr const char* kObjectName = "Ad Network";

    sdk::ads::AdNetwork* network = nullptr;  // outlives the pump
    /// Runs before the results are handed over: a headless run moves the network's clock and
    /// lets it catch up here, so every run of the same seed sees the same frames.
    std::function<void()> beforeDrain;

    /// A new persistent pump for `network` in `world`.
    static AdNetworkPump* Attach(engine::World& world, sdk::ads::AdNetwork& network);

    void Update() override;
};

}  // namespace quorvel::ads
