#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Sends a fired ball that enters it out at its couple portal, optionally in a set direction.
///
/// The trigger itself comes with 2D physics: OnTriggerEnter2D, for a collider whose object
/// carries a Connector, reads the ball's rigid body into Pass and writes the result back.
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
};

}  // namespace game
