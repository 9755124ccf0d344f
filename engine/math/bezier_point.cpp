/*
 * Keeps an anchor's position in its object's transform, and on destruction has the owning path
 * drop the anchor before clearing the link.
 */
#include "engine/math/bezier_point.h"

#include "engine/core/game_object.h"
#include "engine/math/bezier_curve.h"

namespace engine {

Vector3 BezierPoint::position() const {
    return transform().Position();
}

void BezierPoint::SetPosition(Vector3 world) {
    transform().SetPosition(world);
}

void BezierPoint::OnDestroy() {
    if (BezierCurve* c = curve_.Get()) c->RemovePoint(this);
    curve_.Reset();
}

}  // namespace engine
