#pragma once

#include <array>
#include <span>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Ball;

/// Rides on every ball the shooter loads. When the fired ball touches a chain ball it picks
/// the side by the contact direction and hands the ball to the chain owner's Insert; then it
/// switches itself off.
///
/// Physics steps are discrete and a trigger's enter is heard one or two steps after the two
/// circles began to overlap, when the ball may already have passed the chain ball's centre.
/// So the connector keeps the flight's last positions and decides the ball it joins and the
/// side from the moment of first touch, found by rewinding the flight to where the circles
/// met: the side rule is evaluated where the aim put the ball, whatever the step's phase.
///
/// A fired ball that has not joined after kMaxFlightSeconds of flight, or that has passed
/// portals more than kMaxPortalPasses times, is a miss: it is destroyed off the path.
class Connector : public engine::Component {
public:
    /// The radius the ball's circle collider flies with.
    static constexpr float kFlightRadius = 0.3f;
    /// The value angleCoeff takes when the connector starts.
    static constexpr float kAngleCoeff = 0.29289323f;
    /// Longest flight, in seconds of game time, before a ball that joined nothing is a miss.
    static constexpr float kMaxFlightSeconds = 4;
    /// Portal passes a flight may make; the next one makes it a miss.
    static constexpr int kMaxPortalPasses = 3;

    /// The side rule: true puts the fired ball behind the chain ball (towards the tail).
    /// `d` runs from the chain ball's centre to the contact, `pathDirection` is the chain
    /// ball's Direction and `centre` its position.
    static bool SideIsLeft(engine::Vector2 d, engine::Vector2 pathDirection, engine::Vector2 centre,
                           float angleCoeff = kAngleCoeff);

    /// Where a circle moving from `from` to `to` first comes within `reach` of `centre`, as a
    /// fraction of the way in [0, 1]; negative when it does not on this piece (or already
    /// overlaps at `from`).
    static float EntryFraction(engine::Vector2 from, engine::Vector2 to, engine::Vector2 centre,
                               float reach);

    /// Where a flight first came within reach of a chain ball.
    struct Touch {
        engine::Vector2 at;    // the flying ball's centre then
        float age = 0;         // in flight pieces before the last point
        bool touched = false;  // the flight came within reach at all
    };
    /// The first touch along `flight` (positions, oldest first, the last one now) of a
    /// circle that touches at `reach` from `centre`: found by walking back from now to the
    /// piece where the two circles met. Not touched: the oldest point.
    static Touch FirstTouchAlong(std::span<const engine::Vector2> flight, engine::Vector2 centre,
                                 float reach);
    /// Where the bounce puts a flight point `q` once a ball flying with `velocity` and
    /// `radius` has met a wall through `wallPoint` with unit `normal`: mirrored back to the
    /// ball's side when it had passed the touch, else unchanged.
    static engine::Vector2 BounceBack(engine::Vector2 q, engine::Vector2 velocity,
                                      engine::Vector2 wallPoint, engine::Vector2 normal,
                                      float radius);

    bool isConnected = false;      // the ball has been inserted into the chain
    float angleCoeff = 0;          // set when the connector starts
    engine::WeakRef<Ball> ball;    // the carrying ball (own object or a parent)
    float baseColliderRadius = 0;  // the collider's radius before the flight
    engine::WeakRef<engine::CircleCollider2D> collider;

    /// True while the ball is inside an underground zone: contacts are ignored then.
    bool InInactiveZone() const { return inInactiveZone_; }
    void SetInInactiveZone(bool value) { inInactiveZone_ = value; }

    /// A ricochet wall through `wallPoint` with unit `normal` was touched: the velocity is
    /// reflected and the part of the flight past the touch is mirrored back, so the ball
    /// leaves the wall from where it met it (as the aim preview draws it).
    void Bounce(engine::Vector2 wallPoint, engine::Vector2 normal);
    /// The ball was moved to a portal's exit: the flight starts over from there. Counts the
    /// pass; one too many makes the shot a miss.
    void PassPortal();

    /// Seconds of flight so far and portals passed.
    float FlightSeconds() const { return flightSeconds_; }
    int PortalPasses() const { return portalPasses_; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    static constexpr int kTrail = 4;  // positions kept: the trigger is at most a few steps late

    /// The first touch of the kept flight with a circle of `reach` about `centre`.
    Touch FirstTouch(engine::Vector2 centre, float reach) const;
    /// The kept flight, oldest first, ending at the ball's position now; returns the count.
    int Flight(std::array<engine::Vector2, kTrail + 1>& points) const;
    /// Among the valid chain balls the kept flight touched, the one it reached first;
    /// `touched` when it is the only one.
    Ball* FirstReached(Ball* touched) const;
    /// A chain ball this connector may join: not merging, on "Target", in the chain.
    static bool Joinable(const Ball& target);
    engine::Rigidbody2D* Body() const;
    float FlightRadius() const;
    void Miss();

    // Start's work; a contact in the physics step before the first Start gets it done early.
    void Prepare();

    bool inInactiveZone_ = false;
    bool prepared_ = false;
    std::array<engine::Vector2, kTrail> trail_{};  // positions before the last steps, oldest first
    int trailCount_ = 0;
    float flightSeconds_ = 0;
    int portalPasses_ = 0;
};

}  // namespace game
