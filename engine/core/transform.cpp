#include "engine/core/transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
Vector3 RotateZ(Vector3 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 RotateZ(Vector3 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return RotateZ(v, std::cos(r), std::sin(r));
}

// Bitwise: a sign of zero or a NaN counts as a change.
bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
}  // namespace

const Transform::WorldPose& Transform::Pose() const {
    const WorldPose* parent = parent_ ? &parent_->Pose() : nullptr;
    std::uint64_t parentStamp = parent_ ? parent_->stamp_ : 0;
    WorldPose& p = pose_;
    if (poseValid_ && p.parentStamp == parentStamp && Same(p.localPosition, localPosition) &&
        Same(p.localRotation, localRotation) && Same(p.localScale, localScale)) {
        return p;
    }
    p.localPosition = localPosition;
    p.localRotation = localRotation;
    p.localScale = localScale;
    p.parentStamp = parentStamp;
    if (parent) {
        p.position = parent->position +
                     RotateZ(localPosition.Scaled(parent->scale), parent->cos, parent->sin);
        p.rotation = parent->rotation + localRotation;
        p.scale = parent->scale.Scaled(localScale);
    } else {
        p.position = localPosition;
        p.rotation = localRotation;
        p.scale = localScale;
    }
    float r = p.rotation * Mathf::Deg2Rad;
    p.cos = std::cos(r);
    p.sin = std::sin(r);
    poseValid_ = true;
    ++stamp_;
    return p;
}

std::uint64_t Transform::PoseStamp() const {
    Pose();
    return stamp_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& p = Pose();
    return p.position + RotateZ(local.Scaled(p.scale), p.cos, p.sin);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = LossyScale();
    Vector3 v = RotateZ(world - Position(), -Rotation());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::Position() const {
    return Pose().position;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    return Pose().rotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    return Pose().scale;
}

Vector3 Transform::Up() const {
    const WorldPose& p = Pose();
    return RotateZ({0, 1, 0}, p.cos, p.sin);
}
Vector3 Transform::Right() const {
    const WorldPose& p = Pose();
    return RotateZ({1, 0, 0}, p.cos, p.sin);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vector3 pos = Position();
    float rot = Rotation();
    Vector3 scale = LossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    poseValid_ = false;  // a new parent may carry the stamp the old one had
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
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
