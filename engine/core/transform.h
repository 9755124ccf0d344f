#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class GameObject;

/// Position, rotation (degrees about the view axis) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise
    Vector3 localScale = Vector3::One();

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;
    /// Unit vectors of the local axes in world space.
    Vector3 Up() const;
    Vector3 Right() const;
    void Rotate(float degrees) { localRotation += degrees; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return parent_; }
    /// Re-parents; keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    Transform* Root();
    bool IsChildOf(const Transform* other) const;

    /// Changes when the world pose may have changed since the last call (this object's or an
    /// ancestor's local values, or its parent): a reader that kept the stamp with what it
    /// derived from the pose knows it is still good. Never 0. A walk up with compares only.
    std::uint64_t PoseStamp() const;

private:
    friend class GameObject;
    friend class World;

    // What the last PoseStamp saw: the local values and the parent's stamp.
    struct Seen {
        Vector3 localPosition;
        float localRotation = 0;
        Vector3 localScale;
        std::uint64_t parentStamp = 0;
    };

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Seen seen_;
    mutable std::uint64_t stamp_ = 0;
    mutable bool seenValid_ = false;
};

}  // namespace engine
