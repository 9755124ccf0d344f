#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

/// A zone where fired balls pass under the chain: a ball inside it does not connect.
///
/// The trigger comes with 2D physics: Start then puts this object on the "Target" layer and
/// takes its composite collider, and OnTriggerEnter2D / OnTriggerExit2D, for a collider whose
/// object carries a Connector, call OnConnectorEnter / OnConnectorExit and store the result
/// in the connector's InInactiveZone.
class Underground : public engine::Component {
  public:
    engine::Collider2D* composite = nullptr;  // its composite trigger collider

    /// The collision layer the zone lives on.
    static constexpr const char* kLayerName = "Target";

    /// A ball came in: logs it; returns the connector's new InInactiveZone (true).
    bool OnConnectorEnter(const engine::GameObject& ball);
    /// A ball went out: logs it; returns the connector's new InInactiveZone (false).
    bool OnConnectorExit(const engine::GameObject& ball);
};

}  // namespace game
