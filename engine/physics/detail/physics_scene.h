#pragma once

// Private to the physics module: the only header that brings Box2D in. Game code never
// includes it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/shape_piece.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {
class World;
class Rigidbody2D;
class Transform;
struct Collision2D;
}  // namespace engine

namespace engine::detail {

/// A Rigidbody2D in the simulation.
struct BodyLink {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    Vector2 syncedPosition;  // the object's pose when last pushed into or read from the body
    float syncedRotation = 0;
    b2Vec2 bodyPosition;  // the body's pose at that moment
    float bodyAngle = 0;
    bool moving = false;  // MovePosition waits for the next step
    Vector2 moveTarget;
    b2Vec2 velocityBeforeMove;
    std::uint64_t checkedStamp = 0;  // the object's pose stamp when last compared
};

/// A collider in the simulation.
struct ColliderLink {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body it moves with, or null
    b2Body* body = nullptr;            // where its fixtures live
    bool ownsBody = false;             // a static body of its own that follows the object
    std::vector<b2Fixture*> fixtures;
    Pose2D builtPose;       // the object's pose when the fixtures were made
    Vector2 builtRelative;  // ... relative to the body's object (attached colliders)
    float builtRelativeRotation = 0;
    int builtLayer = 0;
    const Transform* parent = nullptr;  // the object's parent when it was attached
    // Pose stamps of the object and of its body's object when last found in sync: while both
    // hold, nothing moved and the sync skips the collider.
    std::uint64_t syncedStamp = 0;
    std::uint64_t syncedBodyStamp = 0;
    // A moving trigger of its own: its body is kept out of Box2D's broadphase, which would
    // re-insert and re-pair it at every move, and its overlaps are worked out by the scene.
    bool loose = false;
    std::vector<std::pair<b2Fixture*, b2Fixture*>> touchingPieces;  // ours, theirs
};

/// The Box2D world of one engine World and everything that ties components to it. Contacts
/// are counted per collider pair while Box2D steps and turned into enter/exit calls after.
class PhysicsScene final : public b2ContactListener, public b2ContactFilter {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& world() const { return world_; }
    b2World& box2d() { return box2d_; }

    void AddCollider(Collider2D& c);
    /// Leaves the simulation; overlaps it had are reported as exits at once.
    void RemoveCollider(Collider2D& c);
    /// New geometry, same contacts where it still touches.
    void RebuildCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void SetBodyType(Rigidbody2D& rb);
    void UpdateMass(Rigidbody2D& rb);
    /// Recomputes the pose bookkeeping after a body was placed through the Rigidbody2D.
    void BodyPlaced(Rigidbody2D& rb);

    void SyncTransforms();
    void Step(float dt, int velocityIterations, int positionIterations);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                            LayerMask mask, bool hitTriggers);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                         bool hitTriggers);
    std::vector<Collider2D*> OverlapCircle(Vector2 point, float radius, LayerMask mask,
                                           bool hitTriggers, bool firstOnly);
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask, bool hitTriggers);

    /// Touching contacts of `self` (with `other` only, when given).
    int Contacts(const Collider2D& self, const Collider2D* other,
                 std::vector<ContactPoint2D>* out) const;

    std::size_t BodyCount() const { return static_cast<std::size_t>(box2d_.GetBodyCount()); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t TouchingPairCount() const { return pairs_.size(); }

    // Box2D callbacks: counting only, no game code runs inside the step.
    void BeginContact(b2Contact* contact) override { Track(contact, +1); }
    void EndContact(b2Contact* contact) override { Track(contact, -1); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    using PairKey = std::pair<std::int64_t, std::int64_t>;  // instance ids, smaller first
    struct PairState {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;       // fixture contacts between the two
        bool reported = false;  // enter was sent
        bool trigger = false;   // as reported
        std::uint64_t serial = 0;
        Vector2 relativeVelocity;  // b's minus a's when they met
        int looseTouching = 0;     // scratch of the loose pass
    };
    struct Event {
        bool enter = false;
        bool trigger = false;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        WeakRef<Collider2D> aRef;
        WeakRef<Collider2D> bRef;
        PairKey key;
        std::uint64_t serial = 0;
        Vector2 relativeVelocity;  // b's minus a's when they met
    };
    struct Candidate {
        b2Fixture* fixture;
        Collider2D* collider;
    };

    void Track(b2Contact* contact, int delta);
    Rigidbody2D* FindRigidbody(const Collider2D& c) const;
    void Attach(ColliderLink& link, Rigidbody2D* rb);
    void Detach(ColliderLink& link);
    void BuildFixtures(ColliderLink& link);
    void DestroyFixtures(ColliderLink& link);
    void SyncCollider(ColliderLink& link);
    void DispatchEvents(const std::vector<Event>& events);
    void DispatchSide(const Event& e, Collider2D& self, Collider2D& other);
    bool EventLive(const Event& e) const;
    Event MakeEvent(bool enter, const PairKey& key, const PairState& p) const;
    void MakeLoose(ColliderLink& link);
    void ForgetFixture(const b2Fixture* f);
    bool IsLoose(const Collider2D* c) const { return c->link_ && c->link_->loose; }
    bool Asleep(const Collider2D* c) const;
    /// What Box2D's contact update would find for the loose colliders, just before its step.
    void UpdateLooseContacts();
    int LooseContacts(const Collider2D& self, const Collider2D* other,
                      std::vector<ContactPoint2D>* out) const;
    void Candidates(const b2AABB& box, LayerMask mask, bool hitTriggers,
                    std::vector<Candidate>& out);

    World& world_;
    b2World box2d_;
    std::vector<std::unique_ptr<ColliderLink>> colliders_;  // in the order they joined
    std::vector<std::unique_ptr<BodyLink>> bodies_;
    std::map<PairKey, PairState> pairs_;  // ordered: enter/exit go out in a fixed order
    std::uint64_t nextSerial_ = 1;
    std::array<std::uint32_t, Layers::kCount> ignoreLayers_{};  // bit b of [a]: a and b ignore
    std::vector<ShapePiece> pieces_;                            // scratch
    std::vector<b2Fixture*> found_;                             // scratch
    std::size_t looseCount_ = 0;
};

}  // namespace engine::detail
