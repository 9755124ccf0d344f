#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

namespace detail {
class PhysicsScene;
struct BodyLink;
}  // namespace detail

/// How a body moves: by forces (Dynamic), only by its velocity or transform (Kinematic),
/// or not at all (Static).
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce applies: over the next step (Force) or at once as a change of momentum
/// (Impulse).
enum class ForceMode2D { Force, Impulse };

/// A 2D rigid body for its object and the colliders on it and its children. The physics
/// reads the object's transform before each step (a changed transform teleports the body)
/// and, for a dynamic body, writes position and rotation (about z) back after it.
/// Settings may be made before the body exists; they apply when it is created.
class Rigidbody2D : public Component {
public:
    static constexpr std::uint32_t kKind = kind::kRigidbody2D;
    using KindClass = Rigidbody2D;
    Rigidbody2D() { MarkKind(kKind); }

    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise; always 0 while the rotation is frozen.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's world position; setting it teleports the body and its object at once.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    /// Degrees, counter-clockwise; setting it turns the body and its object at once.
    float rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to `p` during the next step by giving it the velocity that gets it
    /// there (Box2D moves a body at most 2 units per step); the velocity is restored after.
    void MovePosition(Vector2 p);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Mass in kilograms, independent of the collider sizes (1 by default).
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping: the velocity shrinks by about this fraction per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Swept collision against other moving bodies (static ones are always swept).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    bool IsSimulated() const { return link_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class detail::PhysicsScene;

    detail::PhysicsScene* scene_ = nullptr;  // set while simulated
    detail::BodyLink* link_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    // Kept while there is no body; handed to it when it is created.
    Vector2 velocity_;
    float angularVelocity_ = 0;
};

}  // namespace engine
