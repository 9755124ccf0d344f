#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Sends a fired ball that enters its trigger out at its couple portal, optionally in a set
/// direction. Only balls with a Connector (fired balls) pass.
///
/// The exit is a plain point, not a portal's own trigger: a pair of portals that sent balls
/// to each other's trigger would bounce a ball between them for ever.
class Portal : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> couplePortal;  // where a ball comes out (its transform)
    bool overrideDirection = false;
    engine::Vector3 direction;  // the outgoing direction when overriding

    /// Sets where balls come out; null clears it.
    void SetExit(engine::Transform* exit);

    /// Applies the portal to a ball body: it moves to the couple portal and, when overriding,
    /// keeps its speed along `direction`. False (nothing changed) without a couple portal.
    bool Pass(engine::Vector2& bodyPosition, engine::Vector2& velocity) const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
