/*
 * Joins a shot ball to the chain when it touches a chain ball, or destroys it when the flight
 * fails. FixedUpdate keeps the last few positions, because the trigger arrives after the balls
 * already overlap. OnTriggerEnter2D rewinds along those positions to find which chain ball was
 * reached first and where, picks the side and inserts the ball. Bounce and PassPortal must keep
 * that trail consistent when the path bends or jumps. Joining, running out of flight time and
 * passing too many portals all disable the component.
 */
#include "game/shooting/connector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

namespace {

// A circle has one radius, so the larger of the two axis scales is applied to it; abs allows for
// mirrored objects.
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
    // Runs once, from Start or from a trigger that arrives before it. A second pass would store
    // the flight radius as the base radius and lose the real one.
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
    // b tells how far the contact lies along the path. For a contact more to the side, the
    // reference s points from the chain ball to the shooter; near the path's ends it is the path's
    // normal. The answer is left when d points away from s. With angleCoeff 0.1, path (1, 0) and d
    // (0.95, 0.3), b is 0.95, s is (0, -1), the dot product is -0.3 and the result is true.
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

float Connector::EntryFraction(engine::Vector2 from, engine::Vector2 to, engine::Vector2 centre,
                               float reach) {
    // Solves |w + m * s| = reach for s and takes the smaller root, the moment of entry. From (0,
    // 0) to (4, 0) with centre (5, 0) and reach 2: a = 16, b = -20, c = 21, disc = 64, so s = (20
    // - 8) / 16 = 0.75, the point (3, 0). The result is -1 when this piece has no entry.
    engine::Vector2 w = from - centre;
    float c = w.SqrMagnitude() - reach * reach;
    if (c < 0) return -1;  // already touching at the start of this piece
    engine::Vector2 m = to - from;
    float a = m.SqrMagnitude();
    if (a <= 0) return -1;
    float b = engine::Vector2::Dot(w, m);
    float disc = b * b - a * c;
    if (disc < 0) return -1;
    float s = (-b - std::sqrt(disc)) / a;
    return s >= 0 && s <= 1 ? s : -1;
}

engine::Rigidbody2D* Connector::Body() const {
    engine::CircleCollider2D* mine = collider.Get();
    if (engine::Rigidbody2D* body = mine ? mine->attachedRigidbody() : nullptr) return body;
    return gameObject().GetComponent<engine::Rigidbody2D>();
}

// In world units, so it can be added to another ball's scaled radius and compared with positions.
float Connector::FlightRadius() const {
    engine::CircleCollider2D* mine = collider.Get();
    return mine ? mine->radius() * ScaleOf(*mine) : kFlightRadius;
}

void Connector::FixedUpdate() {
    Ball* mine = ball.Get();
    engine::Rigidbody2D* body = Body();
    if (isConnected || !mine || mine->IsAttachedtoPlayer() || !body || !body->IsSimulated()) return;
    // Where the ball is before this step: the flight's last pieces, for the rewind.
    if (trailCount_ == kTrail) {
        // The trail is full: the oldest position moves to the end, where the new one overwrites
        // it.
        std::rotate(trail_.begin(), trail_.begin() + 1, trail_.end());
        --trailCount_;
    }
    trail_[static_cast<std::size_t>(trailCount_++)] = transform().Position().XY();
    flightSeconds_ += engine::Time::deltaTime();
    if (flightSeconds_ > kMaxFlightSeconds) Miss();
}

// Fills points from oldest to newest, ending with the current position, and returns how many are
// valid. That is at least one, even with no trail and no body.
int Connector::Flight(std::array<engine::Vector2, kTrail + 1>& points) const {
    int n = 0;
    engine::Vector2 now = transform().Position().XY();
    if (trailCount_ > 0) {
        for (int i = 0; i < trailCount_; ++i)
            points[static_cast<std::size_t>(n++)] = trail_[static_cast<std::size_t>(i)];
    } else if (engine::Rigidbody2D* body = Body()) {
        // No step seen yet (the flight was just set up): back along the velocity.
        engine::Vector2 v = body->velocity() * engine::Time::fixedDeltaTime();
        for (int i = kTrail; i >= 1; --i)
            points[static_cast<std::size_t>(n++)] = now - v * static_cast<float>(i);
    }
    points[static_cast<std::size_t>(n++)] = now;
    return n;
}

Connector::Touch Connector::FirstTouchAlong(std::span<const engine::Vector2> flight,
                                            engine::Vector2 centre, float reach) {
    if (flight.empty()) return {};
    int n = static_cast<int>(flight.size());
    // Searches from the newest piece back, so the latest entry into the circle counts. Age is
    // measured in steps before now: with 3 points and an entry at fraction 0.25 of the first
    // piece, it is 1 + 0.75 = 1.75.
    for (int i = n - 2; i >= 0; --i) {
        engine::Vector2 from = flight[static_cast<std::size_t>(i)];
        engine::Vector2 to = flight[static_cast<std::size_t>(i + 1)];
        float f = EntryFraction(from, to, centre, reach);
        if (f >= 0) return {from + (to - from) * f, static_cast<float>(n - 2 - i) + (1 - f), true};
    }
    // Touching since before the flight began, or not at all.
    bool touching = engine::Vector2::Distance(flight[0], centre) < reach;
    return {flight[0], static_cast<float>(n - 1), touching};
}

Connector::Touch Connector::FirstTouch(engine::Vector2 centre, float reach) const {
    std::array<engine::Vector2, kTrail + 1> points{};
    int n = Flight(points);
    return FirstTouchAlong(std::span(points.data(), static_cast<std::size_t>(n)), centre, reach);
}

engine::Vector2 Connector::BounceBack(engine::Vector2 q, engine::Vector2 velocity,
                                      engine::Vector2 wallPoint, engine::Vector2 normal,
                                      float radius) {
    float along = engine::Vector2::Dot(velocity, normal);
    if (along == 0) return q;
    // The normal on the side the ball came from; the touch is where the ball's centre was
    // one radius from the wall's line, where the aim preview's cast turns.
    engine::Vector2 side = along < 0 ? normal : normal * -1.0f;
    // s is the distance from the wall on the incoming side, which needs a normal of unit length. A
    // centre closer than radius is mirrored about the touching line: with radius 0.5 and s 0.2 it
    // moves by 0.6 and ends 0.8 from the wall.
    float s = engine::Vector2::Dot(q - wallPoint, side);
    return s < radius ? q + side * (2 * (radius - s)) : q;
}

bool Connector::Joinable(const Ball& target) {
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    return !target.inMerge && target.gameObject().layer == engine::Layers::NameToLayer("Target") &&
           chain && chain->IndexOf(&target) >= 0;
}

// The trigger may report a ball that was not the first one hit. Among it and the joinable balls
// near the flight, this picks the one whose touch has the greatest age. The chain is treated as
// standing still at its present positions.
Ball* Connector::FirstReached(Ball* touched) const {
    if (!collider.Get()) return touched;
    float myRadius = FlightRadius();
    // Every chain ball the kept flight can have touched lies within this circle.
    std::array<engine::Vector2, kTrail + 1> points{};
    int n = Flight(points);
    engine::Vector2 now = points[static_cast<std::size_t>(n - 1)];
    float extent = 0;
    for (int i = 0; i < n; ++i)
        extent =
            std::max(extent, engine::Vector2::Distance(points[static_cast<std::size_t>(i)], now));
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(gameObject().world());
    Ball* best = touched;
    float bestAge = -1;
    auto consider = [&](Ball* candidate, const engine::CircleCollider2D& circle) {
        float reach = myRadius + circle.radius() * ScaleOf(circle);
        engine::Vector2 centre = circle.transform().Position().XY() + circle.offset();
        Touch t = FirstTouch(centre, reach);
        // The reported ball counts even if the rewind finds no touch. It is considered first and
        // the comparison is strict, so it also wins a tie.
        if ((t.touched || candidate == touched) && t.age > bestAge) {
            bestAge = t.age;
            best = candidate;
        }
    };
    if (auto* circle = touched->gameObject().GetComponent<engine::CircleCollider2D>())
        consider(touched, *circle);
    for (engine::Collider2D* c : physics.OverlapCircleAll(
             now, myRadius + extent, engine::LayerMask::FromLayer(engine::Layers::Target),
             engine::QueryTriggers::Collide)) {
        Ball* candidate = c->gameObject().GetComponent<Ball>();
        auto* circle = dynamic_cast<engine::CircleCollider2D*>(c);
        if (!candidate || !circle || candidate == ball.Get() || candidate == touched ||
            !Joinable(*candidate)) {
            continue;
        }
        consider(candidate, *circle);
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
    // Another ball can only have been chosen through a collider on its own object, so this lookup
    // has one to find.
    engine::Collider2D& otherCollider =
        target == touched ? other : *target->gameObject().GetComponent<engine::Collider2D>();

    engine::Vector2 centre = target->transform().Position().XY();
    // The side is read where the two balls first met, not where the late contact finds the
    // ball: from the chain ball's centre towards the shot ball at that moment.
    float reach = FlightRadius();
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(&otherCollider))
        reach += circle->radius() * ScaleOf(*circle);
    engine::Vector2 at = FirstTouch(centre, reach).at;
    // From the chain ball's centre to the point of its collider nearest to the shot ball at first
    // touch.
    engine::Vector2 d = otherCollider.ClosestPoint(at) - centre;
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    if (!chain) return;
    int index = chain->IndexOf(target);
    if (index < 0) return;
    Ball* mine = ball.Get();
    if (!mine) return;

    // All the early returns lie above, so a rejected contact leaves the ball flying unchanged.
    // From here on it belongs to the chain, and isConnected is set before Insert so that a trigger
    // raised meanwhile is ignored.
    if (auto* circle = collider.Get()) circle->SetRadius(baseColliderRadius);
    mine->SetDefaultElastic();
    isConnected = true;
    index = std::clamp(index, 0, static_cast<int>(chain->Objects.size()) - 1);
    chain->Insert(SideIsLeft(d, target->Direction, centre, angleCoeff), index, mine);
    SetEnabled(false);
}

void Connector::Bounce(engine::Vector2 wallPoint, engine::Vector2 normal) {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    // The incoming velocity is kept in v, since BounceBack needs it to tell which side the ball
    // came from.
    engine::Vector2 v = body->velocity();
    body->SetVelocity(v - normal * (2 * engine::Vector2::Dot(v, normal)));
    float r = FlightRadius();
    engine::Vector2 here = transform().Position().XY();
    engine::Vector2 back = BounceBack(here, v, wallPoint, normal, r);
    if (!(back == here)) body->SetPosition(back);
    // The trail is mirrored by the same rule, so that a later rewind follows the bent path and not
    // points behind the wall.
    for (int i = 0; i < trailCount_; ++i) {
        auto& q = trail_[static_cast<std::size_t>(i)];
        q = BounceBack(q, v, wallPoint, normal, r);
    }
}

void Connector::PassPortal() {
    // Positions from before the jump would form a false piece across the level. With the trail
    // empty, Flight extends backwards along the velocity instead.
    trailCount_ = 0;
    if (++portalPasses_ > kMaxPortalPasses) Miss();
}

void Connector::Miss() {
    SetEnabled(false);
    // Off the path, so its destruction reports the miss to the shooter.
    Ball* mine = ball.Get();
    if (!mine) return;
    mine->ForceDestroy();
    // Destroys the object only if ForceDestroy has not already started that.
    if (!mine->gameObject().IsDestroying()) gameObject().world().Destroy(&mine->gameObject());
}

}  // namespace game
