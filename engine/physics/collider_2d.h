#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/physics/contact_point_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/render/bounds.h"

namespace engine {

class Rigidbody2D;

namespace detail {
class PhysicsScene;
struct ColliderLink;
struct PieceCache;
}  // namespace detail

/// Base of the 2D colliders. A collider takes part in the physics while it is enabled and
/// its object active: it joins the nearest Rigidbody2D on its object or a parent, or else
/// gets a static body that follows its object. Its layer is its object's `layer`; scale
/// and rotation come from the transform.
///
/// Overlaps with a trigger call OnTriggerEnter2D / OnTriggerExit2D (the other collider) on
/// every enabled component of the collider's object, and of its body's object, after the
/// physics step; at least one of the two must be on a dynamic body. Disabling an
/// overlapping collider, or its object, sends the exits at once; destroying one sends them
/// when it goes at the end of the frame. A dying object's own components hear nothing.
class Collider2D : public Component {
public:
    /// One piece of geometry in the collider object's local space (before `offset`).
    struct Shape {
        enum class Kind { Circle, Polygon, Edge };
        Kind kind = Kind::Circle;
        std::vector<Vector2> points;  // circle: the centre; polygon: outline; edge: polyline
        float radius = 0;             // circles only
    };

    static constexpr std::uint32_t kKind = kind::kCollider2D;
    using KindClass = Collider2D;
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports enter/exit instead of pushing bodies apart.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Local shift of the geometry.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    /// The body this collider moves with, or null when it is static on its own.
    Rigidbody2D* attachedRigidbody() const;
    /// Is it in the simulation now (enabled, object active, world alive)?
    bool IsSimulated() const { return link_ != nullptr; }

    /// The point of this collider nearest to `position`; `position` itself when inside.
    Vector2 ClosestPoint(Vector2 position) const;
    /// Is the world point inside the collider's area (never for edges)?
    bool OverlapPoint(Vector2 point) const;
    /// World box around the geometry (zero-sized at the object for empty geometry).
    Bounds2D bounds() const;
    /// Current contacts with other colliders, triggers included; returns how many.
    int GetContacts(std::vector<ContactPoint2D>& out) const;
    /// Is this collider touching `other` in the simulation now?
    bool IsTouching(const Collider2D& other) const;

    /// The geometry in local space, `offset` not applied.
    std::vector<Shape> LocalShapes() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    virtual void CollectShapes(std::vector<Shape>& out) const = 0;
    /// Subclasses call this when their geometry changed.
    void GeometryChanged();

private:
    friend class detail::PhysicsScene;

    /// The geometry in world space, rebuilt only when the transform or the geometry changed.
    const detail::PieceCache& WorldPieces() const;

    detail::PhysicsScene* scene_ = nullptr;  // set while simulated
    mutable std::unique_ptr<detail::PieceCache> pieces_;
    detail::ColliderLink* link_ = nullptr;
    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;
};

}  // namespace engine
