#include "game/shooting/richochet.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "game/shooting/connector.h"

namespace game {

void Richochet::Start() {
    prepared_ = false;
    Prepare();
}

const std::vector<engine::Vector2>& Richochet::WorldPoints() {
    Prepare();
    return worldPoints_;
}

void Richochet::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    auto* edge = gameObject().GetComponent<engine::EdgeCollider2D>();
    collider2D.Reset(edge);
    worldPoints_.clear();
    if (!edge) return;
    for (engine::Vector2 p : edge->points()) {
        engine::Vector2 local = p + edge->offset();
        worldPoints_.push_back(transform().TransformPoint({local.x, local.y, 0}).XY());
    }
    if (worldPoints_.size() < 2) return;
    engine::Vector2 p0 = worldPoints_[0];
    engine::Vector2 p1 = worldPoints_[1];
    normal = engine::Vector2(-(p1.y - p0.y), p1.x - p0.x).Normalized();
}

engine::Ray2D Richochet::GetReflectRay(engine::Vector2 contactPoint, engine::Ray2D incomeRay) {
    Prepare();
    engine::Vector2 v = incomeRay.direction;
    engine::Vector2 reflected = v - normal * (2 * engine::Vector2::Dot(v, normal));
    return {contactPoint, reflected.Normalized()};
}

void Richochet::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* connector = other.gameObject().GetComponent<Connector>();
    if (!connector) return;
    engine::EdgeCollider2D* edge = collider2D.Get();
    // A bent rail has no single normal: the ball goes through it.
    if (!edge || edge->pointCount() != 2 || !other.attachedRigidbody()) return;
    Prepare();
    // The contact is heard a step or two late: the connector bounces the ball from where
    // it met the wall, along the line the aim preview draws.
    connector->Bounce(worldPoints_[0], normal);
}

}  // namespace game
