/*
 * Tells each fired ball's connector whether the ball is inside the zone. The trigger callbacks
 * pass over objects without a Connector; for the others, OnConnectorEnter or OnConnectorExit logs
 * the event and returns the flag that the callback stores. The flag is set, not counted, so the
 * latest enter or exit decides it.
 */
#include "game/chain/underground.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/layers.h"
#include "game/shooting/connector.h"

namespace game {

bool Underground::OnConnectorEnter(const engine::GameObject& ball) {
    engine::Log::Info(
        engine::Format("Ball With Connector {0} Enter Collider", ball.GetInstanceID()));
    return true;
}

bool Underground::OnConnectorExit(const engine::GameObject& ball) {
    engine::Log::Info(
        engine::Format("Ball With Connector {0} Exit Collider", ball.GetInstanceID()));
    return false;
}

void Underground::Start() {
    // Replaces whatever layer the object was given in the scene.
    gameObject().layer = engine::Layers::NameToLayer(kLayerName);
    composite.Reset(gameObject().GetComponent<engine::CompositeCollider2D>());
}

void Underground::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* connector = other.gameObject().GetComponent<Connector>())
        connector->SetInInactiveZone(OnConnectorEnter(other.gameObject()));
}

void Underground::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* connector = other.gameObject().GetComponent<Connector>())
        connector->SetInInactiveZone(OnConnectorExit(other.gameObject()));
}

}  // namespace game
