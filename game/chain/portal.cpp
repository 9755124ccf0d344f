#include "game/chain/portal.h"

#include "engine/core/game_object.h"

namespace game {

void Portal::SetExit(engine::Transform* exit) {
    couplePortal.Reset(exit ? &exit->gameObject() : nullptr);
}

bool Portal::Pass(engine::Vector2& bodyPosition, engine::Vector2& velocity) const {
    engine::GameObject* exit = couplePortal.Get();
    if (!exit)
        return false;
    bodyPosition = exit->transform().Position().XY();
    // The direction is used as given, not normalised: its length scales the speed.
    if (overrideDirection)
        velocity = direction.XY() * velocity.Magnitude();
    return true;
}

}  // namespace game
