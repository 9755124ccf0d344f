#include "game/chain/portal.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/shooting/connector.h"

namespace game {

void Portal::SetExit(engine::Transform* exit) {
    couplePortal.Reset(exit ? &exit->gameObject() : nullptr);
}

bool Portal::Pass(engine::Vector2& bodyPosition, engine::Vector2& velocity) const {
    engine::GameObject* exit = couplePortal.Get();
    if (!exit) return false;
    bodyPosition = exit->transform().Position().XY();
    // The direction is used as given, not normalised: its length scales the speed.
    if (overrideDirection) velocity = direction.XY() * velocity.Magnitude();
    return true;
}

void Portal::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* connector = other.gameObject().GetComponent<Connector>();
    if (!connector) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    engine::Vector2 p = body->position();
    engine::Vector2 v = body->velocity();
    if (!Pass(p, v)) return;
    body->SetPosition(p);
    if (overrideDirection) body->SetVelocity(v);
    // Counted: a shot that loops between a portal and a wall becomes a miss.
    connector->PassPortal();
}

}  // namespace game
