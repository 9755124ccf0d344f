#include "game/shooting/connector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

namespace {

float ScaleOf(const engine::Collider2D& c) {
    engine::Vector3 s = c.transform().LossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

Ball* BallInParents(engine::GameObject& o) {
    for (engine::Transform* t = &o.transform(); t; t = t->Parent()) {
        if (Ball* b = t->gameObject().GetComponent<Ball>()) return b;
    }
    return nullptr;
}

}  // namespace

void Connector::Start() {
    Prepare();
}

void Connector::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    angleCoeff = kAngleCoeff;
    ball.Reset(BallInParents(gameObject()));
    auto* circle = gameObject().GetComponent<engine::CircleCollider2D>();
    collider.Reset(circle);
    if (circle) {
        baseColliderRadius = circle->radius();
        circle->SetRadius(kFlightRadius);
    }
}

bool Connector::SideIsLeft(engine::Vector2 d, engine::Vector2 pathDirection, engine::Vector2 centre,
                           float angleCoeff) {
    float b = std::abs(engine::Vector2::Dot(pathDirection, d));
    engine::Vector2 s;
    if (b < angleCoeff || (angleCoeff < b && b < 1 - angleCoeff)) {
        s = PlayerControlAndShooting::position.XY() - centre;
    } else {
        // The normal of the path direction that points towards negative y.
        float g = pathDirection.x > 0 ? -1.0f : 1.0f;
        s = {-pathDirection.y * g, pathDirection.x * g};
    }
    return engine::Vector2::Dot(d, s) < 0;
}

bool Connector::Joinable(const Ball& target) {
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    return !target.inMerge && target.gameObject().layer == engine::Layers::NameToLayer("Target") &&
           chain && chain->IndexOf(&target) >= 0;
}

Ball* Connector::FirstReached(Ball* touched) const {
    engine::CircleCollider2D* mine = collider.Get();
    engine::Rigidbody2D* body = mine ? mine->attachedRigidbody() : nullptr;
    engine::Vector2 v = body ? body->velocity() : engine::Vector2{};
    float speed2 = v.SqrMagnitude();
    if (!mine || speed2 <= 0) return touched;
    engine::Vector2 p = transform().Position().XY();
    float myRadius = mine->radius() * ScaleOf(*mine);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(gameObject().world());
    Ball* best = touched;
    float bestTime = -1;
    for (engine::Collider2D* c :
         physics.OverlapCircleAll(p, myRadius, engine::LayerMask::FromLayer(engine::Layers::Target),
                                  engine::QueryTriggers::Collide)) {
        Ball* candidate = c->gameObject().GetComponent<Ball>();
        auto* circle = dynamic_cast<engine::CircleCollider2D*>(c);
        if (!candidate || !circle || candidate == ball.Get() || !Joinable(*candidate)) continue;
        // Back along the flight to where the two circles began to touch: the time since.
        float reach = myRadius + circle->radius() * ScaleOf(*circle);
        engine::Vector2 w = p - circle->transform().Position().XY() - circle->offset();
        float wv = engine::Vector2::Dot(w, v);
        float disc = wv * wv - speed2 * (w.SqrMagnitude() - reach * reach);
        float since = (wv + std::sqrt(std::max(disc, 0.0f))) / speed2;
        if (since > bestTime) {
            bestTime = since;
            best = candidate;
        }
    }
    return best;
}

void Connector::OnTriggerEnter2D(engine::Collider2D& other) {
    Prepare();
    if (inInactiveZone_ || isConnected) return;
    Ball* touched = other.gameObject().GetComponent<Ball>();
    if (!touched || touched->inMerge) return;
    if (other.gameObject().layer != engine::Layers::NameToLayer("Target")) return;
    Ball* target = Joinable(*touched) ? FirstReached(touched) : touched;
    engine::Collider2D& otherCollider =
        target == touched ? other : *target->gameObject().GetComponent<engine::Collider2D>();

    engine::Vector2 here = transform().Position().XY();
    engine::Vector2 centre = target->transform().Position().XY();
    // From the chain ball's centre towards the shot ball.
    engine::Vector2 d = otherCollider.ClosestPoint(here) - centre;
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    if (!chain) return;
    int index = chain->IndexOf(target);
    if (index < 0) return;
    Ball* mine = ball.Get();
    if (!mine) return;

    if (auto* circle = collider.Get()) circle->SetRadius(baseColliderRadius);
    mine->SetDefaultElastic();
    isConnected = true;
    index = std::clamp(index, 0, static_cast<int>(chain->Objects.size()) - 1);
    chain->Insert(SideIsLeft(d, target->Direction, centre, angleCoeff), index, mine);
    SetEnabled(false);
}

}  // namespace game
