/*
 * Keeps a Box2D world in step with the engine's transforms and turns its contacts into enter and
 * exit callbacks. A collider's fixtures sit on the body of the nearest registered Rigidbody2D at
 * or above it, or else on a static body of its own. A step pushes hand-made moves into Box2D,
 * simulates, writes the results back and only then dispatches events, so callbacks run outside the
 * solver. Contacts are counted per collider pair in pairs_, fed both by Box2D and by a separate
 * test for loose triggers. Queries sync transforms first, gather candidates by box, then test each
 * shape.
 */
#include "engine/physics/detail/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/physics/detail/fixture_query.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::detail {

namespace {

constexpr float kMaxQueryDistance = 1000;  // an "infinite" cast stops here
// Box2D replaces a mass of zero or less by 1, so UpdateMass keeps masses above zero with this
// floor.
constexpr float kMinMass = 1e-4f;

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

b2Transform Frame(Vector2 position, float degrees) {
    return b2Transform(B2(position), b2Rot(degrees * Mathf::Deg2Rad));
}

// Undoes the cast BuildFixtures made when it stored the collider in the fixture's user data.
// Callers treat null as a fixture without a collider.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType ToBox2d(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

/// Filters the fixture's contacts again and has Box2D look for its new pairs at the start of
/// the next step (a plain Refilter would find them only at the end of it).
void Refilter(b2Fixture* f) {
    f->Refilter();
    b2Body* body = f->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

struct QueryCallback final : b2QueryCallback {
    std::vector<b2Fixture*>* found = nullptr;
    // Called once per fixture, so a collider of several pieces may be reported several times.
    // Returning false would end the query early.
    bool ReportFixture(b2Fixture* f) override {
        found->push_back(f);
        return true;
    }
};

}  // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world), box2d_(b2Vec2(0, -9.81f)) {
    // Box2D holds these as plain pointers, so the scene must stay at one address while they are
    // set.
    box2d_.SetContactListener(this);
    box2d_.SetContactFilter(this);
}

PhysicsScene::~PhysicsScene() {
    // Normally empty: components leave in OnDisable. If the world outlives us, let go of them.
    for (auto& l : colliders_) {
        // The links are owned by this scene and die with it, so the components must not keep
        // pointing at them.
        l->collider->link_ = nullptr;
        l->collider->scene_ = nullptr;
    }
    for (auto& l : bodies_) {
        l->rigidbody->link_ = nullptr;
        l->rigidbody->scene_ = nullptr;
    }
    box2d_.SetContactListener(nullptr);
    box2d_.SetContactFilter(nullptr);
}

// Colliders -------------------------------------------------------------------------------

Rigidbody2D* PhysicsScene::FindRigidbody(const Collider2D& c) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. A component
    // without a link is skipped; RemoveBody relies on that to hand its colliders on to a body
    // further up.
    for (const Transform* t = &c.transform(); t; t = t->Parent()) {
        for (const auto& comp : t->gameObject().Components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->link_ && rb->scene_ == this) return rb;
        }
    }
    return nullptr;
}

void PhysicsScene::AddCollider(Collider2D& c) {
    // Adding a collider twice does nothing.
    if (c.link_) return;
    auto link = std::make_unique<ColliderLink>();
    link->collider = &c;
    // The link lives on the heap, so this pointer stays valid when colliders_ grows or shrinks
    // around it.
    c.link_ = link.get();
    c.scene_ = this;
    ColliderLink& l = *link;
    colliders_.push_back(std::move(link));
    Attach(l, FindRigidbody(c));
}

// Puts the collider on rb's body, or on a new static body when rb is null. The link must have no
// fixtures left and own no body, because BuildFixtures only appends and link.body is overwritten;
// callers run Detach or DestroyFixtures first.
void PhysicsScene::Attach(ColliderLink& link, Rigidbody2D* rb) {
    link.rigidbody = rb;
    link.syncedStamp = 0;  // another body's stamps mean nothing here
    if (link.loose) --looseCount_;
    link.loose = false;
    link.touchingPieces.clear();
    // SyncCollider compares against this to notice that the object was re-parented.
    link.parent = link.collider->transform().Parent();
    if (rb) {
        link.body = rb->link_->body;
        link.ownsBody = false;
    } else {
        Pose2D pose = Pose2D::Of(link.collider->transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(pose.position);
        def.angle = pose.rotation * Mathf::Deg2Rad;
        link.body = box2d_.CreateBody(&def);
        link.ownsBody = true;
    }
    BuildFixtures(link);
    // The new fixtures shift the centre of mass and the inertia, and Box2D has just recomputed the
    // mass from their area.
    if (rb) UpdateMass(*rb);
}

void PhysicsScene::Detach(ColliderLink& link) {
    // Fixtures go before the body: destroying the body would free them too and leave link.fixtures
    // dangling.
    DestroyFixtures(link);
    if (link.loose) --looseCount_;
    link.loose = false;
    if (link.ownsBody) {
        box2d_.DestroyBody(link.body);
    } else if (link.rigidbody) {
        UpdateMass(*link.rigidbody);
    }
    link.body = nullptr;
    link.ownsBody = false;
    link.rigidbody = nullptr;
}

// Turns the collider's pieces into fixtures in the frame of link.body and records the pose, layer
// and relative placement they were built for; SyncCollider later compares with these to decide
// what is stale. Scale is baked into the vertices, as Box2D bodies have none.
void PhysicsScene::BuildFixtures(ColliderLink& link) {
    Collider2D& c = *link.collider;
    Pose2D pose = Pose2D::Of(c.transform());
    link.builtPose = pose;
    link.builtLayer = c.gameObject().layer;
    b2Transform frame;
    if (link.ownsBody) {
        frame = Frame(pose.position, pose.rotation);
        link.body->SetTransform(frame.p, frame.q.GetAngle());
        link.builtRelative = {};
        link.builtRelativeRotation = 0;
    } else {
        // Uses the body's transform rather than Box2D's own copy, so both poses come from the same
        // source. With the body at (10, 0) turned 90 degrees, a piece vertex at world (10, 2)
        // becomes (2, 0) in the body's frame.
        Pose2D bodyPose = Pose2D::Of(link.rigidbody->transform());
        frame = Frame(bodyPose.position, bodyPose.rotation);
        link.builtRelative = V2(b2MulT(frame.q, B2(pose.position - bodyPose.position)));
        link.builtRelativeRotation = pose.rotation - bodyPose.rotation;
    }
    pieces_.clear();
    BuildPieces(c.LocalShapes(), c.offset(), pose, pieces_);
    b2FixtureDef def;
    // Any positive density would do: it gives Box2D the spread of mass over the pieces, and
    // UpdateMass scales the total to the component's mass.
    def.density = 1;
    def.friction = c.material_.friction;
    def.restitution = c.material_.bounciness;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ShapePiece& piece : pieces_) {
        std::array<b2Vec2, ShapePiece::kMaxVertices> local;
        for (int i = 0; i < piece.count; ++i) {
            local[static_cast<std::size_t>(i)] =
                b2MulT(frame, B2(piece.v[static_cast<std::size_t>(i)]));
        }
        // Declared outside the switch because def.shape points at one of them until CreateFixture,
        // which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece::Kind::Circle:
                circle.m_p = local[0];
                circle.m_radius = piece.radius;
                def.shape = &circle;
                break;
            case ShapePiece::Kind::Polygon:
                polygon.Set(local.data(), piece.count);
                def.shape = &polygon;
                break;
            case ShapePiece::Kind::Segment:
                edge.SetTwoSided(local[0], local[1]);
                def.shape = &edge;
                break;
        }
        link.fixtures.push_back(link.body->CreateFixture(&def));
    }
}

void PhysicsScene::DestroyFixtures(ColliderLink& link) {
    // Box2D ends the touching contacts here, through EndContact: the pair counts drop.
    for (b2Fixture* f : link.fixtures) {
        // Loose colliders remember raw fixture pointers, so the entries must go before the fixture
        // is freed.
        if (looseCount_ > 0) ForgetFixture(f);
        link.body->DestroyFixture(f);
    }
    link.fixtures.clear();
    link.touchingPieces.clear();
}

// Unlike a contact that ends in a step, the exits are sent at once. Calls for a collider that is
// not in this scene do nothing.
void PhysicsScene::RemoveCollider(Collider2D& c) {
    if (!c.link_ || c.scene_ != this) return;
    ColliderLink* link = c.link_;
    Detach(*link);
    c.link_ = nullptr;
    c.scene_ = nullptr;
    std::erase_if(colliders_, [link](const auto& l) { return l.get() == link; });

    std::vector<Event> exits;
    // Detach only lowered the counts; the entries still hold the collider's address and must go
    // now. A pair that never had its enter reported is dropped without an exit. MakeEvent copies
    // the state, so erasing right after it is fine.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a != &c && it->second.b != &c) {
            ++it;
            continue;
        }
        if (it->second.reported) exits.push_back(MakeEvent(false, it->first, it->second));
        it = pairs_.erase(it);
    }
    // Comes last because callbacks may add or remove colliders and so change colliders_ and
    // pairs_.
    DispatchEvents(exits);
}

// Replaces the fixtures but leaves the pairs alone. Their counts fall to zero here and rise again
// in the next step if the new pieces still touch, so a lasting contact gives neither exit nor
// enter.
void PhysicsScene::RebuildCollider(Collider2D& c) {
    if (!c.link_ || c.scene_ != this) return;
    ColliderLink& link = *c.link_;
    DestroyFixtures(link);
    BuildFixtures(link);
    if (link.rigidbody) UpdateMass(*link.rigidbody);
}

void PhysicsScene::SyncCollider(ColliderLink& link) {
    Collider2D& c = *link.collider;
    // Must come first: the checks below compare with a body that may no longer be the right one.
    if (c.transform().Parent() != link.parent) {
        // Re-parented: it may have come under a body or left one.
        Detach(link);
        Attach(link, FindRigidbody(c));
        return;
    }
    if (c.gameObject().layer != link.builtLayer) {
        link.builtLayer = c.gameObject().layer;
        for (b2Fixture* f : link.fixtures)
            Refilter(f);
    }
    const Transform& t = c.transform();
    std::uint64_t stamp = t.PoseStamp();
    std::uint64_t bodyStamp = link.rigidbody ? link.rigidbody->transform().PoseStamp() : 0;
    // Both stamps matter: a collider on a child object can shift against its body when either of
    // the two moves. Equal stamps mean nothing moved since the last look.
    if (stamp == link.syncedStamp && bodyStamp == link.syncedBodyStamp) return;
    link.syncedStamp = stamp;
    link.syncedBodyStamp = bodyStamp;
    bool rebuild = !(t.LossyScale() == link.builtPose.scale);
    if (!rebuild && link.ownsBody) {
        Pose2D pose = Pose2D::Of(t);
        if (!(pose.position == link.builtPose.position) ||
            pose.rotation != link.builtPose.rotation) {
            // From its first move by transform on, a trigger with its own static body is tested by
            // UpdateLooseContacts instead of Box2D. It stays loose until it is attached anew.
            if (c.isTrigger_ && !link.loose) MakeLoose(link);
            link.body->SetTransform(B2(pose.position), pose.rotation * Mathf::Deg2Rad);
            // Moving the body carries the fixtures along, so they now match this pose without a
            // rebuild.
            link.builtPose = pose;
        }
    } else if (!rebuild && &link.rigidbody->gameObject() != &c.gameObject()) {
        // On a child of the body's object: has it moved against the body?
        Pose2D pose = Pose2D::Of(t);
        Pose2D bodyPose = Pose2D::Of(link.rigidbody->transform());
        b2Transform frame = Frame(bodyPose.position, bodyPose.rotation);
        // Compares the placement in the body's frame, so riding along costs no rebuild. With an
        // unturned body at (5, 0) and the child at (6, 0), rel is (1, 0); if both move by 3 it
        // stays (1, 0), but if only the child goes to (7, 0) it becomes (2, 0).
        Vector2 rel = V2(b2MulT(frame.q, B2(pose.position - bodyPose.position)));
        rebuild = !(rel == link.builtRelative) ||
                  pose.rotation - bodyPose.rotation != link.builtRelativeRotation;
    }
    if (rebuild) {
        DestroyFixtures(link);
        BuildFixtures(link);
        if (link.rigidbody) UpdateMass(*link.rigidbody);
    }
}

// Bodies ----------------------------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody2D& rb) {
    if (rb.link_) return;
    auto link = std::make_unique<BodyLink>();
    link->rigidbody = &rb;
    Pose2D pose = Pose2D::Of(rb.transform());
    b2BodyDef def;
    def.type = ToBox2d(rb.bodyType_);
    def.position = B2(pose.position);
    def.angle = pose.rotation * Mathf::Deg2Rad;
    // Starts from the velocities kept in the component, where RemoveBody saves them, so a body
    // that leaves and comes back goes on moving.
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.bullet_;
    // A sleeping dynamic body would miss triggers moved onto it by transform, so it never
    // sleeps. An idle kinematic one may: it then costs nothing in the solver.
    def.allowSleep = rb.bodyType_ != RigidbodyType2D::Dynamic;
    link->body = box2d_.CreateBody(&def);
    // Two records of the same pose: synced* is what the transform holds, body* what Box2D holds.
    // They are kept apart because converting between degrees and radians rounds, and each side is
    // compared only with its own record.
    link->syncedPosition = pose.position;
    link->syncedRotation = pose.rotation;
    link->bodyPosition = link->body->GetPosition();
    link->bodyAngle = link->body->GetAngle();
    rb.link_ = link.get();
    rb.scene_ = this;
    bodies_.push_back(std::move(link));
    // Colliders below this body now move with it.
    for (auto& l : colliders_) {
        if (!l->collider->transform().IsChildOf(&rb.transform())) continue;
        // A nearer body may already own this collider, in which case it stays where it is.
        Rigidbody2D* owner = FindRigidbody(*l->collider);
        if (owner != l->rigidbody) {
            Detach(*l);
            Attach(*l, owner);
        }
    }
    // Needed even after the loop, as a body without colliders has had no UpdateMass yet.
    UpdateMass(rb);
}

void PhysicsScene::RemoveBody(Rigidbody2D& rb) {
    if (!rb.link_ || rb.scene_ != this) return;
    BodyLink* link = rb.link_;
    rb.link_ = nullptr;  // FindRigidbody skips it from here on
    rb.scene_ = nullptr;
    // Read back while the Box2D body still exists; AddBody uses the values again.
    rb.velocity_ = V2(link->body->GetLinearVelocity());
    rb.angularVelocity_ = link->body->GetAngularVelocity() * Mathf::Rad2Deg;
    for (auto& l : colliders_) {
        if (l->rigidbody != &rb) continue;
        // Detach without touching the departing body's mass: it is about to go.
        DestroyFixtures(*l);
        // Cleared so that the link no longer names the leaving body while the search for a new
        // owner runs.
        l->rigidbody = nullptr;
        Attach(*l, FindRigidbody(*l->collider));
    }
    // Only now do no links refer to this body's fixtures, so destroying it leaves nothing
    // dangling.
    box2d_.DestroyBody(link->body);
    // Frees the BodyLink, so link must not be used below.
    std::erase_if(bodies_, [link](const auto& l) { return l.get() == link; });
}

void PhysicsScene::SetBodyType(Rigidbody2D& rb) {
    if (!rb.link_) return;
    b2Body* body = rb.link_->body;
    body->SetType(ToBox2d(rb.bodyType_));
    body->SetSleepingAllowed(rb.bodyType_ != RigidbodyType2D::Dynamic);
    body->SetAwake(true);
    // Box2D recomputes the mass from the shapes when the type changes, which would undo the
    // component's mass.
    UpdateMass(rb);
}

void PhysicsScene::UpdateMass(Rigidbody2D& rb) {
    if (!rb.link_) return;
    b2Body* body = rb.link_->body;
    // Static and kinematic bodies have no mass in Box2D.
    if (body->GetType() != b2_dynamicBody) return;
    // The mass is the component's, not the shapes' area: scale Box2D's figures to it.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    b2MassData out;
    out.mass = std::max(rb.mass_, kMinMass);
    out.center = md.center;
    float cc = b2Dot(md.center, md.center);
    // Box2D gives and takes the inertia about the body's origin, but only the part about the
    // centre of mass scales with the mass. With shape mass 4, central inertia 2, centre (3, 0) and
    // a wanted mass of 2: scaledI = 2 * (2 / 4) = 1, and out.I = 1 + 2 * 9 = 19.
    float centralI = md.I - md.mass * cc;
    float scaledI = md.mass > 0 ? centralI * (out.mass / md.mass) : 0;
    // Box2D subtracts mass * cc again and requires the rest to be positive. When that rest would
    // drown in rounding, or there is no shape at all, zero is passed and the body gets no
    // rotational response.
    out.I = scaledI > 1e-6f * std::max(1.0f, out.mass * cc) ? scaledI + out.mass * cc : 0;
    body->SetMassData(&out);
}

// Takes the present poses of transform and body as agreeing, so neither SyncTransforms nor Step
// sees a move. The caller must have placed both already, as a difference would go unnoticed.
void PhysicsScene::BodyPlaced(Rigidbody2D& rb) {
    if (!rb.link_) return;
    BodyLink& link = *rb.link_;
    Pose2D pose = Pose2D::Of(rb.transform());
    link.syncedPosition = pose.position;
    link.syncedRotation = pose.rotation;
    link.bodyPosition = link.body->GetPosition();
    link.bodyAngle = link.body->GetAngle();
}

// Stepping --------------------------------------------------------------------------------

void PhysicsScene::SyncTransforms() {
    for (auto& l : bodies_) {
        const Transform& t = l->rigidbody->transform();
        // The stamp is the cheap first test. When Step's own write changed it, the comparison of
        // values below finds no difference and the body is left alone.
        if (t.PoseStamp() == l->checkedStamp) continue;  // not moved since it was in sync
        l->checkedStamp = t.PoseStamp();
        Vector2 position = t.Position().XY();
        float rotation = t.Rotation();
        if (position == l->syncedPosition && rotation == l->syncedRotation) continue;
        // The transform was moved by hand: it wins over the simulation.
        l->body->SetTransform(B2(position), rotation * Mathf::Deg2Rad);
        l->syncedPosition = position;
        l->syncedRotation = rotation;
        // Reads Box2D's values back instead of keeping the ones passed in, because Step compares
        // them exactly to see whether the simulation moved the body.
        l->bodyPosition = l->body->GetPosition();
        l->bodyAngle = l->body->GetAngle();
    }
    for (auto& l : colliders_)
        SyncCollider(*l);
}

void PhysicsScene::Step(float dt, int velocityIterations, int positionIterations) {
    SyncTransforms();
    for (auto& l : bodies_) {
        if (!l->moving || dt <= 0) continue;
        // A requested move is made by velocity, so the body meets things on its way instead of
        // jumping. From (1, 0) to (2, 0) with dt 0.02 the velocity is (50, 0); the saved one
        // returns after the step.
        l->velocityBeforeMove = l->body->GetLinearVelocity();
        b2Vec2 to = B2(l->moveTarget) - l->body->GetPosition();
        l->body->SetLinearVelocity((1.0f / dt) * to);
    }
    // Box2D updates its contacts at the start of its step, before it moves anything.
    UpdateLooseContacts();
    box2d_.Step(dt, velocityIterations, positionIterations);
    for (auto& l : bodies_) {
        if (l->moving) {
            l->body->SetLinearVelocity(l->velocityBeforeMove);
            l->moving = false;
        }
        if (l->body->GetType() == b2_staticBody) continue;
        b2Vec2 p = l->body->GetPosition();
        float angle = l->body->GetAngle();
        // Resting bodies end here, so their transforms are not touched and keep their stamps.
        if (p == l->bodyPosition && angle == l->bodyAngle) continue;
        Transform& t = l->rigidbody->transform();
        // Position and rotation are written only when they changed, so a body that just slides
        // keeps its exact angle. Box2D knows no z, so the transform's own is kept.
        if (!(p == l->bodyPosition)) t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != l->bodyAngle) t.SetRotation(angle * Mathf::Rad2Deg);
        // Read back what the transform holds, so that rounding is not taken for a move.
        Pose2D pose = Pose2D::Of(t);
        l->syncedPosition = pose.position;
        l->syncedRotation = pose.rotation;
        l->bodyPosition = p;
        l->bodyAngle = angle;
    }

    // Exits first, then enters, each in pair order.
    std::vector<Event> events;
    std::vector<Event> enters;
    // Compares each pair's count with what listeners were told: touching but unreported gives an
    // enter, no longer touching but reported gives an exit. A pair that began and ended before
    // this sweep gives neither. One whose object is being destroyed stays unreported, so it owes
    // no exit either.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (p.touching > 0) {
            if (!p.reported && !p.a->gameObject().IsDestroying() &&
                !p.b->gameObject().IsDestroying()) {
                p.reported = true;
                // Fixed at the enter, so that the exit goes to the same kind of callback even if
                // isTrigger changes meanwhile.
                p.trigger = p.a->isTrigger() || p.b->isTrigger();
                enters.push_back(MakeEvent(true, it->first, p));
            }
            ++it;
            continue;
        }
        if (p.reported) events.push_back(MakeEvent(false, it->first, p));
        it = pairs_.erase(it);
    }
    events.insert(events.end(), enters.begin(), enters.end());
    // Runs after the sweep because callbacks may change pairs_, which would break the iteration.
    DispatchEvents(events);
}

// Contacts --------------------------------------------------------------------------------

void PhysicsScene::Track(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // The lower instance ID comes first, so a pair has one key whichever fixture Box2D calls A.
    // The fixtures swap along, as the relative velocity is b's minus a's.
    if (b->GetInstanceID() < a->GetInstanceID()) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    PairKey key{a->GetInstanceID(), b->GetInstanceID()};
    // Counts touching pieces, not colliders. A ball that enters two overlapping pieces of one
    // collider takes the count to 1, then 2; leaving the first brings it to 1 and the pair still
    // touches.
    if (delta > 0) {
        auto [it, added] = pairs_.try_emplace(key);
        if (added) {
            it->second.a = a;
            it->second.b = b;
            it->second.serial = nextSerial_++;
        }
        if (it->second.touching == 0) {
            // Begin comes before the solver: these are the velocities they met with.
            it->second.relativeVelocity =
                V2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        }
        it->second.touching += delta;
    } else if (auto it = pairs_.find(key); it != pairs_.end()) {
        // A count of zero does not remove the entry; Step does. That is what lets rebuilt fixtures
        // pick up their old pair.
        it->second.touching += delta;
    }
}

// Takes the place of Box2D's own category and mask filter. Layers are read from the objects at the
// time of the call, so a layer change needs a Refilter to take effect on existing contacts.
bool PhysicsScene::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return !GetIgnoreLayerCollision(a->gameObject().layer, b->gameObject().layer);
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    auto& ra = ignoreLayers_[static_cast<std::size_t>(a)];
    auto& rb = ignoreLayers_[static_cast<std::size_t>(b)];
    if (ignore) {
        // The table is kept symmetric, so a lookup reads one row only. Ignoring layers 1 and 3
        // sets bit 3 in row 1 and bit 1 in row 3.
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
    // Existing contacts are filtered again at the next step; new pairs form there too.
    for (auto& l : colliders_) {
        int layer = l->collider->gameObject().layer;
        if (layer != a && layer != b) continue;
        for (b2Fixture* f : l->fixtures)
            Refilter(f);
    }
}

bool PhysicsScene::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range count as colliding.
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
    return (ignoreLayers_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

PhysicsScene::Event PhysicsScene::MakeEvent(bool enter, const PairKey& key,
                                            const PairState& p) const {
    Event e;
    e.enter = enter;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    // EventLive tests these references before the plain pointers e.a and e.b are used.
    e.aRef.Reset(p.a);
    e.bRef.Reset(p.b);
    e.key = key;
    e.serial = p.serial;
    e.relativeVelocity = p.relativeVelocity;
    return e;
}

bool PhysicsScene::EventLive(const Event& e) const {
    if (!e.aRef || !e.bRef) return false;
    // An exit needs only that both colliders still exist, as its pair has already been erased.
    if (!e.enter) return true;
    // An enter stops once the pair has gone (a callback disabled one of them: exit was sent).
    auto it = pairs_.find(e.key);
    // The serial tells this pair from a later one formed under the same key.
    return it != pairs_.end() && it->second.serial == e.serial && it->second.reported;
}

void PhysicsScene::DispatchEvents(const std::vector<Event>& events) {
    // While the world is torn down, game code around the receivers may already be gone.
    if (world_.IsTearingDown()) return;
    for (const Event& e : events) {
        if (!EventLive(e)) continue;
        DispatchSide(e, *e.a, *e.b);
        // Callbacks on the first side may have destroyed or disabled the second.
        if (!EventLive(e)) continue;
        DispatchSide(e, *e.b, *e.a);
    }
}

void PhysicsScene::DispatchSide(const Event& e, Collider2D& self, Collider2D& other) {
    // The collider's object hears it, and the body's object when that is another one.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) {
        targets[1] = &rb->gameObject();
    }
    // Built when the first listener turns up and shared by the rest of this side, so that trigger
    // events and objects without listeners pay nothing for contacts.
    std::optional<Collision2D> collision;
    for (GameObject* o : targets) {
        if (!o) continue;
        // Index loop: callbacks may add components (destroying them is deferred).
        for (std::size_t i = 0; i < o->Components().size(); ++i) {
            if (o->IsDestroying()) break;
            Component* c = o->Components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (e.trigger) {
                if (e.enter) {
                    c->OnTriggerEnter2D(other);
                } else {
                    c->OnTriggerExit2D(other);
                }
            } else if (auto* listener = dynamic_cast<CollisionListener2D*>(c)) {
                if (!collision) {
                    collision.emplace();
                    collision->collider = &other;
                    collision->otherCollider = &self;
                    collision->rigidbody = other.attachedRigidbody();
                    if (e.enter) Contacts(self, &other, &collision->contacts);
                    // Stored as b minus a, which is what a sees. If a moves at (1, 0) and b at
                    // (-2, 0), a is given (-3, 0) and b (3, 0).
                    collision->relativeVelocity =
                        &self == e.a ? e.relativeVelocity : -e.relativeVelocity;
                }
                if (e.enter) {
                    listener->OnCollisionEnter2D(*collision);
                } else {
                    listener->OnCollisionExit2D(*collision);
                }
            } else {
                // No callback ran, so the event cannot have gone stale and the check below is
                // skipped.
                continue;
            }
            // The callback may have ended the contact or destroyed a collider, and self and other
            // are plain references.
            if (!EventLive(e)) return;
        }
    }
}

// Returns the number of contact points and appends them to out unless it is null. A null other
// means contacts with any collider.
int PhysicsScene::Contacts(const Collider2D& self, const Collider2D* other,
                           std::vector<ContactPoint2D>* out) const {
    if (!self.link_ || !self.link_->body) return 0;
    // A loose collider's body is disabled, so Box2D holds no contacts for it.
    if (self.link_->loose) return LooseContacts(self, other, out);
    int count = 0;
    for (b2ContactEdge* edge = self.link_->body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        bool selfIsA = ca == &self;
        // The list belongs to the body, which can carry several colliders.
        if (!selfIsA && cb != &self) continue;  // another collider on the same body
        Collider2D* them = selfIsA ? cb : ca;
        if (other && them != other) continue;
        const b2Transform& xa = fa->GetBody()->GetTransform();
        const b2Transform& xb = fb->GetBody()->GetTransform();
        // Sensors keep no manifold; work one out for the points.
        b2Manifold manifold = *contact->GetManifold();
        if (fa->IsSensor() || fb->IsSensor()) contact->Evaluate(&manifold, xa, xb);
        b2WorldManifold world;
        world.Initialize(&manifold, xa, fa->GetShape()->m_radius, xb, fb->GetShape()->m_radius);
        for (int i = 0; i < manifold.pointCount; ++i) {
            ++count;
            if (!out) continue;
            ContactPoint2D p;
            p.point = V2(world.points[i]);
            // Box2D's normal points from A to B; ours from them to us.
            p.normal = selfIsA ? -V2(world.normal) : V2(world.normal);
            p.separation = world.separations[i];
            p.collider = them;
            p.otherCollider = const_cast<Collider2D*>(&self);
            out->push_back(p);
        }
        // Counted only when asked about one collider, so that the result is not zero for a
        // touching pair; nothing is added to out for it.
        if (manifold.pointCount == 0 && other) ++count;  // touching without a point
    }
    // Loose triggers touching self are missing from Box2D's list. The count check spares the
    // search when there are none.
    if (looseCount_ > 0) count += LooseContacts(self, other, out);
    return count;
}

// Loose colliders ---------------------------------------------------------------------------

namespace {

// Box2D's contact table: which shape is A of a pair, and which pairs it never makes.
int ContactRank(b2Shape::Type t) {
    // The higher rank is shape A of a pair, so an edge comes before a polygon and a polygon before
    // a circle. Two shapes of rank 2 or more make no contact.
    switch (t) {
        case b2Shape::e_circle:
            return 0;
        case b2Shape::e_polygon:
            return 1;
        case b2Shape::e_edge:
            return 2;
        default:
            return 3;
    }
}

/// The pair in Box2D's order, or false when Box2D would make no contact for it.
bool ContactOrder(b2Fixture*& a, b2Fixture*& b) {
    b2Shape::Type ta = a->GetType();
    b2Shape::Type tb = b->GetType();
    if (ContactRank(ta) >= 2 && ContactRank(tb) >= 2) return false;
    // Swaps the caller's pointers: a circle and a polygon come back as polygon and circle. Equal
    // ranks keep their order.
    if (ContactRank(tb) > ContactRank(ta)) std::swap(a, b);
    return true;
}

// Uses the overlap test Box2D applies to its sensors, so a loose trigger starts touching at the
// same distance as one Box2D handles. The pointers are copies, so the reordering stays inside.
bool Overlapping(b2Fixture* a, b2Fixture* b) {
    if (!ContactOrder(a, b)) return false;
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}

// Expects the fixtures as ContactOrder leaves them. The casts below trust that order: whatever is
// neither a circle nor a polygon in a is taken for an edge.
b2Manifold Evaluate(b2Fixture* a, b2Fixture* b) {
    b2Manifold m;
    m.pointCount = 0;
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
    auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
    auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
    if (a->GetType() == b2Shape::e_circle) {
        b2CollideCircles(&m, circle(sa), xa, circle(sb), xb);
    } else if (a->GetType() == b2Shape::e_polygon) {
        if (b->GetType() == b2Shape::e_circle) {
            b2CollidePolygonAndCircle(&m, polygon(sa), xa, circle(sb), xb);
        } else {
            b2CollidePolygons(&m, polygon(sa), xa, polygon(sb), xb);
        }
    } else if (b->GetType() == b2Shape::e_circle) {
        b2CollideEdgeAndCircle(&m, edge(sa), xa, circle(sb), xb);
    } else {
        b2CollideEdgeAndPolygon(&m, edge(sa), xa, polygon(sb), xb);
    }
    return m;
}

}  // namespace

// Takes a collider with its own body out of Box2D's contact handling without its listeners
// noticing.
void PhysicsScene::MakeLoose(ColliderLink& link) {
    // The contacts it has stay as they are until the next step looks again.
    std::vector<std::pair<PairState*, int>> kept;
    // Disabling the body makes Box2D end the contacts, which lowers these counts through Track.
    // They are put back afterwards, or the next step would send exits for contacts that still
    // hold. Track erases nothing, so the pointers into pairs_ stay good.
    for (auto& [key, p] : pairs_) {
        if (p.a == link.collider || p.b == link.collider) kept.emplace_back(&p, p.touching);
    }
    for (b2ContactEdge* e = link.body->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (!contact->IsTouching()) continue;
        bool oursIsA = contact->GetFixtureA()->GetBody() == link.body;
        // The loose collider's own fixture always goes first; LooseContacts reads the pairs that
        // way round.
        link.touchingPieces.emplace_back(oursIsA ? contact->GetFixtureA() : contact->GetFixtureB(),
                                         oursIsA ? contact->GetFixtureB() : contact->GetFixtureA());
    }
    link.body->SetEnabled(false);  // out of the broadphase; Box2D ends its contacts
    for (auto [p, touching] : kept)
        p->touching = touching;
    link.loose = true;
    ++looseCount_;
}

void PhysicsScene::ForgetFixture(const b2Fixture* f) {
    for (auto& l : colliders_) {
        if (!l->loose) continue;
        // The fixture may stand on either side: the loose collider's own piece or the piece
        // touching it.
        std::erase_if(l->touchingPieces,
                      [f](const auto& t) { return t.first == f || t.second == f; });
    }
}

bool PhysicsScene::Asleep(const Collider2D* c) const {
    // A loose collider never counts as asleep, although its body is disabled.
    if (!c->link_ || c->link_->loose || !c->link_->body) return false;
    const b2Body* b = c->link_->body;
    return b->GetType() == b2_dynamicBody && b->IsEnabled() && !b->IsAwake();
}

// Does for loose triggers what Box2D does for the others at the start of a step. It resets
// looseTouching for their pairs, counts overlapping pieces into it, and finally copies it to
// touching, which Step reads.
void PhysicsScene::UpdateLooseContacts() {
    if (looseCount_ == 0) return;
    // Box2D leaves the contacts of a sleeping body as they were.
    for (auto& [key, p] : pairs_) {
        bool la = IsLoose(p.a);
        bool lb = IsLoose(p.b);
        if (!la && !lb) continue;
        // A pair with a sleeping body starts from its old count, since that body is skipped below:
        // 2 touching pieces stay 2. The others start from 0 and are counted afresh. Two loose
        // colliders do not touch each other.
        p.looseTouching = la != lb && Asleep(la ? p.b : p.a) ? p.touching : 0;
    }
    struct Piece {
        ColliderLink* link;
        b2Fixture* fixture;
        b2AABB box;
    };
    std::vector<Piece> pieces;
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);  // overlap counts a hair's gap
    for (auto& l : colliders_) {
        if (!l->loose) continue;
        // Keeps only the entries with sleeping bodies, matching the counts kept above; the rest
        // are found again below.
        std::erase_if(l->touchingPieces,
                      [this](const auto& t) { return !Asleep(ColliderOf(t.second)); });
        for (b2Fixture* f : l->fixtures) {
            Piece piece{l.get(), f, {}};
            f->GetShape()->ComputeAABB(&piece.box, l->body->GetTransform(), 0);
            piece.box.lowerBound -= margin;
            piece.box.upperBound += margin;
            pieces.push_back(piece);
        }
    }
    // Only a dynamic body makes contacts with the static bodies of loose colliders.
    for (auto& bl : bodies_) {
        b2Body* body = bl->body;
        // Sleeping bodies must be skipped, or their kept contacts would be counted twice.
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            if (!c) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            for (const Piece& piece : pieces) {
                // The cheap box test spares most of the exact ones.
                if (!b2TestOverlap(piece.box, box)) continue;
                Collider2D* a = piece.link->collider;
                // These pairs do not pass through Box2D, so ShouldCollide is not asked and the
                // layers are checked here.
                if (GetIgnoreLayerCollision(a->gameObject().layer, c->gameObject().layer)) continue;
                if (!Overlapping(piece.fixture, f)) continue;
                piece.link->touchingPieces.emplace_back(piece.fixture, f);
                Collider2D* b = c;
                // The same order by instance ID as in Track, so both ways of counting share one
                // entry per pair.
                if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
                auto [it, added] =
                    pairs_.try_emplace(PairKey{a->GetInstanceID(), b->GetInstanceID()});
                if (added) {
                    it->second.a = a;
                    it->second.b = b;
                    it->second.serial = nextSerial_++;
                }
                ++it->second.looseTouching;
            }
        }
    }
    for (auto& [key, p] : pairs_) {
        if (!IsLoose(p.a) && !IsLoose(p.b)) continue;
        // touching still holds the last step's count, so this picks out contacts that are new. As
        // in Track, the velocities are taken before the solver changes them.
        if (p.touching == 0 && p.looseTouching > 0) {
            p.relativeVelocity =
                V2(p.b->link_->body->GetLinearVelocity() - p.a->link_->body->GetLinearVelocity());
        }
        // A count that drops to zero here is turned into an exit by the sweep in Step.
        p.touching = p.looseTouching;
    }
}

int PhysicsScene::LooseContacts(const Collider2D& self, const Collider2D* other,
                                std::vector<ContactPoint2D>* out) const {
    int count = 0;
    // A loose self has its contacts in its own list. Otherwise every loose collider's list is
    // searched for entries with self on the second side.
    bool selfLoose = self.link_ && self.link_->loose;
    for (const auto& l : colliders_) {
        if (!l->loose || (selfLoose && l.get() != self.link_)) continue;
        for (auto [ours, theirs] : l->touchingPieces) {
            Collider2D* them = selfLoose ? ColliderOf(theirs) : l->collider;
            if (!selfLoose && ColliderOf(theirs) != &self) continue;
            if (other && them != other) continue;
            b2Fixture* fa = ours;
            b2Fixture* fb = theirs;
            // Must come before selfIsA is worked out, as it may swap the two. The result can be
            // ignored: recorded pairs are ones Box2D has a contact for.
            ContactOrder(fa, fb);
            bool selfIsA = ColliderOf(fa) == &self;
            b2Manifold manifold = Evaluate(fa, fb);
            b2WorldManifold world;
            world.Initialize(&manifold, fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                             fb->GetBody()->GetTransform(), fb->GetShape()->m_radius);
            for (int i = 0; i < manifold.pointCount; ++i) {
                ++count;
                if (!out) continue;
                ContactPoint2D p;
                p.point = V2(world.points[i]);
                p.normal = selfIsA ? -V2(world.normal) : V2(world.normal);
                p.separation = world.separations[i];
                p.collider = them;
                p.otherCollider = const_cast<Collider2D*>(&self);
                out->push_back(p);
            }
            if (manifold.pointCount == 0 && other) ++count;
        }
    }
    return count;
}

// Queries ---------------------------------------------------------------------------------

void PhysicsScene::Candidates(const b2AABB& box, LayerMask mask, bool hitTriggers,
                              std::vector<Candidate>& out) {
    found_.clear();
    QueryCallback callback;
    callback.found = &found_;
    // The tree holds slightly enlarged boxes, so fixtures that miss the box can turn up; callers
    // test the real shape.
    box2d_.QueryAABB(&callback, box);
    // Loose colliders are not in the broadphase: test their pieces' boxes here.
    if (looseCount_ > 0) {
        for (const auto& l : colliders_) {
            if (!l->loose) continue;
            for (b2Fixture* f : l->fixtures) {
                b2AABB own;
                f->GetShape()->ComputeAABB(&own, l->body->GetTransform(), 0);
                if (b2TestOverlap(own, box)) found_.push_back(f);
            }
        }
    }
    // QueryAABB knows neither layers nor triggers.
    for (b2Fixture* f : found_) {
        Collider2D* c = ColliderOf(f);
        // Fixtures without a collider are left out, so callers can use cand.collider unchecked.
        if (!c || !mask.Contains(c->gameObject().layer)) continue;
        if (c->isTrigger() && !hitTriggers) continue;
        out.push_back({f, c});
    }
    // Gives a fixed order whatever the tree returns: ties go to the lower instance ID, and the
    // pieces of one collider end up next to each other, which OverlapCircle needs.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

RaycastHit2D PhysicsScene::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                      float distance, LayerMask mask, bool hitTriggers) {
    // Written with a negation so that a NaN radius also ends up as a ray, like a tiny or negative
    // one.
    if (!(radius >= b2_linearSlop)) {
        return Raycast(origin, direction, distance, mask, hitTriggers);
    }
    // Transforms moved since the last step count at once.
    SyncTransforms();
    Vector2 dir = direction.Normalized();
    // Turns a negative or NaN distance into a test of the starting place only; a zero direction
    // does the same below.
    if (!(distance >= 0)) distance = 0;
    distance = std::min(distance, kMaxQueryDistance);
    if (dir == Vector2{}) distance = 0;
    Vector2 end = origin + dir * distance;
    b2AABB box;
    // The box covers the whole sweep: from (0, 0) to (4, -2) with radius 1 it spans (-1, -3) to
    // (5, 1).
    box.lowerBound = b2Vec2(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    box.upperBound = b2Vec2(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    std::vector<Candidate> candidates;
    Candidates(box, mask, hitTriggers, candidates);

    RaycastHit2D best;
    for (const Candidate& cand : candidates) {
        RaycastHit2D hit;
        if (!CircleCastFixture(cand.fixture, origin, radius, dir, distance, hit)) continue;
        // Strictly nearer, so at equal distance the earlier candidate stays.
        if (best.collider && !(hit.distance < best.distance)) continue;
        hit.collider = cand.collider;
        hit.fraction = distance > 0 ? hit.distance / distance : 0;
        best = hit;
    }
    return best;
}

RaycastHit2D PhysicsScene::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   LayerMask mask, bool hitTriggers) {
    SyncTransforms();
    Vector2 dir = direction.Normalized();
    if (!(distance >= 0)) distance = 0;
    distance = std::min(distance, kMaxQueryDistance);
    // Without a direction only a collider containing the origin can be hit.
    if (dir == Vector2{}) distance = 0;
    Vector2 end = origin + dir * distance;
    b2AABB box;
    box.lowerBound = b2Vec2(std::min(origin.x, end.x), std::min(origin.y, end.y));
    box.upperBound = b2Vec2(std::max(origin.x, end.x), std::max(origin.y, end.y));
    std::vector<Candidate> candidates;
    Candidates(box, mask, hitTriggers, candidates);

    RaycastHit2D best;
    for (const Candidate& cand : candidates) {
        RaycastHit2D hit;
        if (!RaycastFixture(cand.fixture, origin, dir, distance, hit)) continue;
        if (best.collider && !(hit.distance < best.distance)) continue;
        hit.collider = cand.collider;
        // Relative to the limited distance: an infinite ray that hits at 250 gives 250 / 1000 =
        // 0.25.
        hit.fraction = distance > 0 ? hit.distance / distance : 0;
        best = hit;
    }
    return best;
}

std::vector<Collider2D*> PhysicsScene::OverlapCircle(Vector2 point, float radius, LayerMask mask,
                                                     bool hitTriggers, bool firstOnly) {
    SyncTransforms();
    // A negative radius is treated as a point.
    radius = std::max(radius, 0.0f);
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - radius, point.y - radius);
    box.upperBound = b2Vec2(point.x + radius, point.y + radius);
    std::vector<Candidate> candidates;
    Candidates(box, mask, hitTriggers, candidates);
    std::vector<Collider2D*> out;
    for (const Candidate& cand : candidates) {
        // Skips further pieces of a collider already in the list; comparing with the last entry is
        // enough because the candidates are sorted.
        if (!out.empty() && out.back() == cand.collider) continue;
        // Just touching counts: a gap of 0.5 is accepted with radius 0.5.
        if (ClosestOnFixture(cand.fixture, point).gap > radius) continue;
        out.push_back(cand.collider);
        // With firstOnly the result is the overlapping collider with the lowest instance ID.
        if (firstOnly) break;
    }
    return out;
}

Collider2D* PhysicsScene::OverlapPoint(Vector2 point, LayerMask mask, bool hitTriggers) {
    SyncTransforms();
    b2AABB box;
    box.lowerBound = B2(point);
    box.upperBound = B2(point);
    std::vector<Candidate> candidates;
    Candidates(box, mask, hitTriggers, candidates);
    for (const Candidate& cand : candidates) {
        // Edges contain no point, so a collider made only of segments is not found here. Among
        // several hits the lowest instance ID wins.
        if (cand.fixture->TestPoint(B2(point))) return cand.collider;
    }
    return nullptr;
}

}  // namespace engine::detail
