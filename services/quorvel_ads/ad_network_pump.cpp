/*
 * Ties a network to the world's frame loop: Attach creates a pump on a new persistent object, and
 * its Update drains the network's main-thread work.
 */
#include "services/quorvel_ads/ad_network_pump.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace quorvel::ads {

AdNetworkPump* AdNetworkPump::Attach(engine::World& world, sdk::ads::AdNetwork& network) {
    engine::GameObject* object = world.CreateObject(kObjectName);
    world.DontDestroyOnLoad(object);
    auto* pump = object->AddComponent<AdNetworkPump>();
    pump->network = &network;
    return pump;
}

void AdNetworkPump::Update() {
    // AddComponent returns the pump before Attach sets network, so it starts out null.
    if (!network) return;
    if (beforeDrain) beforeDrain();
    network->DrainMainThread();
}

}  // namespace quorvel::ads
