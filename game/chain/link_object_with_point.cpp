/*
 * Moves a ball's picture towards the ball's exact position in fixed steps, carrying the smoothing
 * velocity from one step to the next. Start detaches the picture, so from then on the two objects
 * move and are destroyed separately.
 */
#include "game/chain/link_object_with_point.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "game/chain/game_config.h"

namespace game {

engine::Transform* LinkObjectWithPoint::BasePoint() const {
    auto* o = LinkPoint.Get();
    return o ? &o->transform() : nullptr;
}

engine::Transform* LinkObjectWithPoint::VisualPoint() const {
    auto* o = VisualObject.Get();
    return o ? &o->transform() : nullptr;
}

void LinkObjectWithPoint::Start() {
    if (Config) BallsMovementDelayTime = Config->General.BallsMovementDelayTime;
    // As a child the picture would be carried rigidly along with its parent, leaving no lag to
    // smooth.
    if (auto* v = VisualPoint()) v->SetParent(nullptr);
}

void LinkObjectWithPoint::FixedUpdate() {
    engine::Transform* base = BasePoint();
    engine::Transform* visual = VisualPoint();
    if (!base || !visual) return;
    visual->SetPosition(engine::Mathf::SmoothDamp(visual->Position(), base->Position(),
                                                  CurrentSpeed, BallsMovementDelayTime,
                                                  engine::Time::fixedDeltaTime()));
}

void LinkObjectWithPoint::DestroyObject() {
    engine::World& w = gameObject().world();
    // The detached picture no longer goes with this object, so it has to be destroyed explicitly.
    if (auto* v = VisualObject.Get()) w.Destroy(v);
    w.Destroy(&gameObject());
}

engine::Vector3 LinkObjectWithPoint::GetMoveDirection() const {
    engine::Transform* base = BasePoint();
    engine::Transform* visual = VisualPoint();
    if (!base || !visual) return {};
    // Points from the picture to the ball, so its length is the current lag; it is not normalised.
    return base->Position() - visual->Position();
}

engine::Vector3 LinkObjectWithPoint::GetVisualObjectPosition() const {
    engine::Transform* visual = VisualPoint();
    return visual ? visual->Position() : engine::Vector3{};
}

}  // namespace game
