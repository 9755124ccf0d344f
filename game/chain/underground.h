#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class CompositeCollider2D;
class GameObject;
}  // namespace engine

namespace game {

/// A zone where fired balls pass under the chain: while a ball is inside its composite
/// trigger, the ball's connector ignores chain balls. The aim trace looks through it.
class Underground : public engine::Component {
public:
    engine::WeakRef<engine::CompositeCollider2D> composite;  // taken at start

    /// The collision layer the zone lives on.
    static constexpr const char* kLayerName = "Target";

    /// A ball came in: logs it; returns the connector's new InInactiveZone (true).
    bool OnConnectorEnter(const engine::GameObject& ball);
    /// A ball went out: logs it; returns the connector's new InInactiveZone (false).
    bool OnConnectorExit(const engine::GameObject& ball);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
