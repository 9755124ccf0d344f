/*
 * Keeps the body's settings in its own fields and, while a Box2D body is linked, passes changes on
 * to it. OnEnable registers with the world's PhysicsScene, and OnDisable and OnDestroy take the
 * body out again. Getters for motion and pose read the live body when link_ is set, otherwise the
 * stored velocities or the transform. Units change at this border: degrees here, radians in Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Of(gameObject().world()).scene().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (scene_) scene_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (scene_) scene_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (scene_) scene_->SetBodyType(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!link_) return velocity_;
    b2Vec2 v = link_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (link_) link_->body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return link_ ? link_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body given a spin by hand.
    if (freezeRotation_) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.14.
    if (link_) link_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!link_) return transform().Position().XY();
    b2Vec2 p = link_->body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    // The transform takes the new x and y but keeps its z, which a 2D body doesn't have.
    t.SetPosition({p.x, p.y, t.Position().z});
    if (!link_) return;
    link_->body->SetTransform(B2(p), link_->body->GetAngle());
    // Drops a pending MovePosition, which would otherwise still pull the body to its old target.
    link_->moving = false;
    scene_->BodyPlaced(*this);
}

float Rigidbody2D::rotation() const {
    return link_ ? link_->body->GetAngle() * Mathf::Rad2Deg : transform().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (!link_) return;
    link_->body->SetTransform(link_->body->GetPosition(), degrees * Mathf::Deg2Rad);
    // A pending MovePosition is left in place here, unlike in SetPosition.
    scene_->BodyPlaced(*this);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!link_) {
        SetPosition(p);
        return;
    }
    // This just notes the target; the move itself is left to the step. A second call before then
    // replaces the target.
    link_->moving = true;
    link_->moveTarget = p;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!link_) {
        // Before the body exists only an impulse means something: it is a velocity change.
        if (mode == ForceMode2D::Impulse && bodyType_ == RigidbodyType2D::Dynamic) {
            // An impulse of 6 on a mass of 2 adds 3 to the velocity. The floor of 0.0001 keeps a
            // zero or negative mass out of the division.
            velocity_ += force / std::max(mass_, 1e-4f);
        }
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // The true wakes a sleeping body, which would otherwise ignore the push.
        link_->body->ApplyLinearImpulseToCenter(B2(force), true);
    } else {
        link_->body->ApplyForceToCenter(B2(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Unlike in AddForce, nothing is stored without a body: even an impulse is dropped.
    if (!link_) return;
    if (mode == ForceMode2D::Impulse) {
        link_->body->ApplyAngularImpulse(torque, true);
    } else {
        link_->body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (scene_) scene_->UpdateMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_) link_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (link_) link_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (link_) link_->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // Unfreezing later doesn't bring the old spin back.
    if (freeze) angularVelocity_ = 0;
    if (!link_) return;
    link_->body->SetFixedRotation(freeze);  // resets the mass data
    // Has to follow SetFixedRotation, whose reset computes the mass from the fixtures and so loses
    // mass_.
    scene_->UpdateMass(*this);
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (link_) link_->body->SetBullet(bullet);
}

}  // namespace engine
