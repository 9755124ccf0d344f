#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

class Ball;

/// Rides on every ball the shooter loads. When the fired ball touches a chain ball it picks
/// the side by the contact direction and hands the ball to the chain owner's Insert; then it
/// switches itself off.
///
/// Physics steps are discrete: a fast ball can start touching two chain balls in one step.
/// The connector then joins next to the one its flight reached first, the ball the aim
/// preview's cast stops at, whichever contact is reported first.
class Connector : public engine::Component {
public:
    /// The radius the ball's circle collider flies with.
    static constexpr float kFlightRadius = 0.3f;
    /// The value angleCoeff takes when the connector starts.
    static constexpr float kAngleCoeff = 0.29289323f;

    /// The side rule: true puts the fired ball behind the chain ball (towards the tail).
    /// `d` runs from the chain ball's centre to the contact, `pathDirection` is the chain
    /// ball's Direction and `centre` its position.
    static bool SideIsLeft(engine::Vector2 d, engine::Vector2 pathDirection, engine::Vector2 centre,
                           float angleCoeff = kAngleCoeff);

    bool isConnected = false;      // the ball has been inserted into the chain
    float angleCoeff = 0;          // set when the connector starts
    engine::WeakRef<Ball> ball;    // the carrying ball (own object or a parent)
    float baseColliderRadius = 0;  // the collider's radius before the flight
    engine::WeakRef<engine::CircleCollider2D> collider;

    /// True while the ball is inside an underground zone: contacts are ignored then.
    bool InInactiveZone() const { return inInactiveZone_; }
    void SetInInactiveZone(bool value) { inInactiveZone_ = value; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// Among the valid chain balls touching this ball now, the one its flight reached first;
    /// `touched` when it is the only one or the flight is unknown.
    Ball* FirstReached(Ball* touched) const;
    /// A chain ball this connector may join: not merging, on "Target", in the chain.
    static bool Joinable(const Ball& target);

    // Start's work; a contact in the physics step before the first Start gets it done early.
    void Prepare();

    bool inInactiveZone_ = false;
    bool prepared_ = false;
};

}  // namespace game
