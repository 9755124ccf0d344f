/*
 * Works out world poses on demand by walking up the parent chain. Local values are what is stored,
 * and the setters convert a world value through the parent. SetParent keeps both ends of the link
 * in step and refuses cycles, which the upward walks need in order to end.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/float_bits.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    // Most objects are not turned: cos(±0) is 1 and sin(±0) is ±0 exactly, without the call.
    float c = r == 0 ? 1.0f : std::cos(r);
    float s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Bitwise, without branches: a sign of zero or a NaN counts as a change.
std::uint32_t Diff(float a, float b) {
    return engine::FloatBits(a) ^ engine::FloatBits(b);
}
std::uint32_t Diff(Vector3 a, Vector3 b) {
    return Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z);
}
}  // namespace

std::uint64_t Transform::PoseStamp() const {
    // The parent is asked first, so a change higher up arrives as a new parent stamp: if the
    // parent goes from 4 to 5, this stamp rises too. A value changed and set back between two
    // calls goes unnoticed.
    std::uint64_t parentStamp = parent_ ? parent_->PoseStamp() : 0;
    std::uint32_t diff = Diff(seen_.localPosition, localPosition) |
                         Diff(seen_.localRotation, localRotation) |
                         Diff(seen_.localScale, localScale);
    if (seenValid_ && seen_.parentStamp == parentStamp && diff == 0) return stamp_;
    seen_ = {localPosition, localRotation, localScale, parentStamp};
    seenValid_ = true;
    return ++stamp_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with position (10, 0), rotation 90 and scale 2, local (1, 0)
    // becomes (2, 0), (0, 2) and finally (10, 2).
    return Position() + RotateZ(local.Scaled(LossyScale()), Rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = LossyScale();
    Vector3 v = RotateZ(world - Position(), -Rotation());
    // An axis scaled to zero cannot be undone, so it gives 0 instead of a division by zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    // Multiplied axis by axis without regard to rotation, so uneven scale above a turned child is
    // not represented exactly.
    return parent_ ? parent_->LossyScale().Scaled(localScale) : localScale;
}

Vector3 Transform::Up() const {
    return RotateZ({0, 1, 0}, Rotation());
}
Vector3 Transform::Right() const {
    return RotateZ({1, 0, 0}, Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read before the link changes, as these calls go through parent_.
    Vector3 pos = Position();
    float rot = Rotation();
    Vector3 scale = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    seenValid_ = false;  // a new parent may carry the stamp the old one had
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is 0,
        // the world value is taken as the local one.
        localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    owner_.OnParentChanged();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace engine
