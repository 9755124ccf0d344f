/*
 * Ties a collider to the physics scene and answers geometric queries about it. Enabling adds it to
 * its world's scene, while disabling or destroying removes it. ClosestPoint, OverlapPoint and
 * bounds read world-space pieces cached by WorldPieces, so they also work outside the simulation;
 * contact queries go to the scene and find nothing without one.
 */
#include "engine/physics/collider_2d.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/shape_piece.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace detail {
/// A collider's world pieces and what they were made from.
struct PieceCache {
    std::vector<Collider2D::Shape> shapes;
    std::vector<ShapePiece> pieces;
    std::uint64_t poseStamp = 0;
    bool valid = false;
};
}  // namespace detail

Collider2D::Collider2D() {
    MarkKind(kKind);
}

Collider2D::~Collider2D() = default;

// Rebuilds the pieces when the transform's stamp has moved on or GeometryChanged has cleared the
// valid flag. The const queries write to this cache, and a later call may refill the vectors
// behind the returned reference.
const detail::PieceCache& Collider2D::WorldPieces() const {
    if (!pieces_) pieces_ = std::make_unique<detail::PieceCache>();
    detail::PieceCache& cache = *pieces_;
    std::uint64_t stamp = transform().PoseStamp();
    if (!cache.valid || cache.poseStamp != stamp) {
        cache.shapes.clear();
        CollectShapes(cache.shapes);
        cache.pieces.clear();
        detail::BuildPieces(cache.shapes, offset_, detail::Pose2D::Of(transform()), cache.pieces);
        cache.poseStamp = stamp;
        cache.valid = true;
    }
    return cache;
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(gameObject().world()).scene().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (scene_) scene_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (scene_) scene_->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // Trigger and solid contacts are different things: leave and come back.
    if (detail::PhysicsScene* scene = scene_) {
        scene->RemoveCollider(*this);
        // Both conditions are read after the removal, so the collider is added back only if it is
        // still active and not already in a scene.
        if (isActiveAndEnabled() && !scene_) scene->AddCollider(*this);
    }
}

void Collider2D::SetOffset(Vector2 value) {
    if (offset_ == value) return;
    offset_ = value;
    GeometryChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    // Outside the simulation there are no fixtures to update, so the material is only stored.
    if (!link_) return;
    for (b2Fixture* f : link_->fixtures) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

void Collider2D::GeometryChanged() {
    // The pose stamp cannot reveal a new offset or shape, so the cache is marked stale by hand.
    // Setters must store the new value before calling this.
    if (pieces_) pieces_->valid = false;
    if (scene_) scene_->RebuildCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return link_ ? link_->rigidbody : nullptr;
}

std::vector<Collider2D::Shape> Collider2D::LocalShapes() const {
    std::vector<Shape> shapes;
    CollectShapes(shapes);
    return shapes;
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    Vector2 best = position;
    // Squared distances are enough for comparing: points 3 and 2 units away give 9 and 4, and the
    // second wins. Without any pieces the position itself is returned.
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& piece : WorldPieces().pieces) {
        bool inside = false;
        Vector2 p = detail::ClosestPointOnPiece(piece, position, inside);
        if (inside) return position;
        float d = (p - position).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (const auto& piece : WorldPieces().pieces) {
        if (detail::PieceContains(piece, point)) return true;
    }
    return false;
}

Bounds2D Collider2D::bounds() const {
    Bounds2D box;
    // Still true after the loop when there are no pieces; the box then shrinks to the object's
    // position, without the offset.
    bool empty = true;
    for (const auto& piece : WorldPieces().pieces)
        detail::AddToBounds(piece, box, empty);
    if (empty) {
        Vector2 p = transform().Position().XY();
        box = {p, p};
    }
    return box;
}

int Collider2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    // Cleared before the scene check, so old contacts do not survive when the collider is not
    // simulated.
    out.clear();
    if (!scene_) return 0;
    scene_->Contacts(*this, nullptr, &out);
    return static_cast<int>(out.size());
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return scene_ && scene_->Contacts(*this, &other, nullptr) > 0;
}

}  // namespace engine
