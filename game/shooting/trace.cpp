#include "game/shooting/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/float_bits.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/underground.h"
#include "game/shooting/connector.h"
#include "game/shooting/richochet.h"
#include "game/shooting/trace_target.h"

namespace game {

namespace {

constexpr int kSegmentOrder = 100;
constexpr float kUndergroundStep = 1;  // the preview steps through a zone this far at a time

Ball* BallInParents(engine::GameObject& o) {
    for (engine::Transform* t = &o.transform(); t; t = t->Parent()) {
        if (Ball* b = t->gameObject().GetComponent<Ball>()) return b;
    }
    return nullptr;
}

engine::Vector3 Flat(engine::Vector2 p) {
    return {p.x, p.y, 0};
}

// Deactivated first, so that it is not drawn in the frame it waits to go.
void Remove(engine::GameObject* o) {
    if (!o || o->IsDestroying()) return;
    o->SetActive(false);
    o->world().Destroy(o);
}

}  // namespace

struct Trace::PathState {
    std::vector<engine::Vector3> points;
    std::vector<std::pair<engine::GameObject*, int>> passedWalls;  // with their layer
    std::optional<engine::Ray2D> lastReflected;
    Ball* hitBall = nullptr;
    engine::Vector2 touch;  // the cast circle's centre at the ball
    int casts = 0;
};

std::vector<engine::Vector3> Trace::DefinePoints(engine::Ray2D ray) {
    PathState state;
    state.points.push_back(Flat(ray.origin));
    Follow(ray, state);
    for (auto& [wall, layer] : state.passedWalls)
        wall->layer = layer;
    if (state.points.size() == 1) {
        // Nothing useful was hit: the aim runs on out of the field.
        state.points.push_back(Flat(ray.origin + ray.direction.Normalized() * kExtension));
    } else if (!state.hitBall && state.lastReflected) {
        const engine::Ray2D& r = *state.lastReflected;
        state.points.push_back(Flat(r.origin + r.direction.Normalized() * kExtension));
    }
    lastHitBall_.Reset(state.hitBall);
    lastTouch_ = state.touch;
    lastJoinsBehind_ = false;
    if (Ball* b = state.hitBall) {
        // The connector's rule, read where the shot's circle meets the ball.
        engine::Vector2 centre = b->transform().Position().XY();
        engine::Vector2 d = state.touch - centre;
        if (auto* c = b->gameObject().GetComponent<engine::Collider2D>())
            d = c->ClosestPoint(state.touch) - centre;
        lastJoinsBehind_ = Connector::SideIsLeft(d, b->Direction, centre);
    }
    lastCastCount_ = state.casts;
    return std::move(state.points);
}

void Trace::Follow(engine::Ray2D ray, PathState& state) {
    engine::Vector2 dir = ray.direction.Normalized();
    // A zero aim goes nowhere, and stepping through a zone along it would never end.
    if (dir == engine::Vector2{} || state.casts >= kMaxCasts) return;
    ++state.casts;
    engine::RaycastHit2D hit =
        engine::PhysicsWorld::Of(gameObject().world())
            .CircleCast(ray.origin, traceRaycastCircleRadius, dir, CastDistance(ray.origin, dir),
                        TargetLayer, engine::QueryTriggers::Collide);
    if (!hit) return;
    engine::GameObject& o = hit.collider->gameObject();
    if (o.GetComponent<Underground>()) {
        // The zone does not stop the preview: look again a step further on.
        Follow({ray.origin + dir * kUndergroundStep, ray.direction}, state);
    }
    if (auto* wall = o.GetComponent<Richochet>()) {
        // The turn is where the ball's centre is when it meets the wall: the flight bounces
        // from there, so the rebound runs where the ball will.
        state.points.push_back(Flat(hit.centroid));
        engine::Ray2D reflected = wall->GetReflectRay(hit.centroid, ray);
        // Off the cast's layers until the path is done: each wall bounces it once.
        state.passedWalls.emplace_back(&o, o.layer);
        o.layer = engine::Layers::Default;
        state.lastReflected = reflected;
        Follow(reflected, state);
    }
    if (Ball* ball = BallInParents(o)) {
        state.hitBall = ball;
        state.touch = hit.centroid;
        state.points.push_back(Flat(hit.point));
    }
}

float Trace::CastDistance(engine::Vector2 origin, engine::Vector2 dir) const {
    engine::Camera* cam = engine::Camera::MainIn(gameObject().world());
    if (!cam) return kCastDistance;
    engine::Bounds2D view = cam->ViewBounds();
    // Out of the view along the ray, one circle further so that a wall on the edge counts.
    float reach = std::numeric_limits<float>::infinity();
    if (dir.x != 0)
        reach = std::min(reach, ((dir.x > 0 ? view.max.x : view.min.x) - origin.x) / dir.x);
    if (dir.y != 0)
        reach = std::min(reach, ((dir.y > 0 ? view.max.y : view.min.y) - origin.y) / dir.y);
    if (!(reach > 0) || !std::isfinite(reach)) return kCastDistance;
    return reach + 2 * traceRaycastCircleRadius;
}

void Trace::PlaceGhost(const std::vector<engine::Vector3>& points) {
    TraceTarget* ghost = currentTarget.Get();
    if (!ghost || points.size() < 2) return;
    Ball* hit = lastHitBall_.Get();
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    engine::BezierCurve* path = hit ? hit->BezierCurve() : nullptr;
    if (path && chain && chain->IndexOf(hit) >= 0) {
        // In the gap the shot goes into: half a spacing in front of the ball or behind it.
        float half = chain->Step * 0.5f;
        float at = hit->CurrentProgress() + (lastJoinsBehind_ ? -half : half);
        ghost->SetPosition(path->GetPointAt(std::clamp(at, 0.0f, 1.0f)));
        return;
    }
    engine::Vector3 last = points[points.size() - 1];
    engine::Vector3 before = points[points.size() - 2];
    ghost->SetPosition(last - (last - before).Normalized() * traceOffset);
}

namespace {
bool SameRay(const engine::Ray2D& a, const engine::Ray2D& b) {
    auto bits = [](float f) { return engine::FloatBits(f); };
    return bits(a.origin.x) == bits(b.origin.x) && bits(a.origin.y) == bits(b.origin.y) &&
           bits(a.direction.x) == bits(b.direction.x) && bits(a.direction.y) == bits(b.direction.y);
}
}  // namespace

void Trace::ShowTrace(const BallStruct& ball, engine::Ray2D dir) {
    bool fresh = false;
    if (!currentTarget.Get()) {
        engine::GameObject* o = gameObject().world().Instantiate(traceTargetTemplate);
        TraceTarget* ghost = o ? o->GetComponent<TraceTarget>() : nullptr;
        currentTarget.Reset(ghost);
        if (ghost) ghost->SetVisual(ball);
        fresh = o != nullptr;  // something new in the world: follow the path again
    }
    // The shooter reports each move twice in a row, to OnHoldAndMove and here, with the same
    // aim in the same frame: the path just followed is still the path.
    bool same =
        !fresh && heldPath_ && heldFrame_ == engine::Time::frameCount() && SameRay(heldRay_, dir);
    heldPath_ = false;
    if (same) {
        PlaceGhost(heldPoints_);
        return;
    }
    PlaceGhost(DefinePoints(dir));
}

void Trace::OnHoldAndMove(engine::Ray2D ray) {
    std::vector<engine::Vector3> points = DefinePoints(ray);
    SetPoints(points);
    PlaceGhost(points);
    heldPath_ = true;
    heldFrame_ = engine::Time::frameCount();
    heldRay_ = ray;
    heldPoints_ = std::move(points);
}

void Trace::HideTrace() {
    heldPath_ = false;
    if (TraceTarget* ghost = currentTarget.Get()) Remove(&ghost->gameObject());
    currentTarget.Reset();
    DestroySegments();
}

void Trace::DestroySegments() {
    for (auto* list : {&lines, &spare_}) {
        for (auto& l : *list) {
            if (engine::LineRenderer* r = l.Get()) Remove(&r->gameObject());
        }
        list->clear();
    }
}

engine::LineRenderer* Trace::TakeSegment() {
    while (!spare_.empty()) {
        engine::LineRenderer* r = spare_.back().Get();
        spare_.pop_back();
        if (r && !r->gameObject().IsDestroying()) {
            r->gameObject().SetActive(true);
            return r;
        }
    }
    engine::GameObject* o = gameObject().world().CreateObject("Line", &transform());
    auto* r = o->AddComponent<engine::LineRenderer>();
    if (const engine::LineRenderer* look = line.Get()) {
        r->sprite = look->sprite;
        r->widthCurve = look->widthCurve;
        r->widthMultiplier = look->widthMultiplier;
        r->startColor = look->startColor;
        r->endColor = look->endColor;
        r->numCapVertices = look->numCapVertices;
        r->tileLength = look->tileLength > 0 ? look->tileLength : 1;
        r->textureOffset = look->textureOffset;
    }
    r->useWorldSpace = true;
    r->sortingOrder = kSegmentOrder;
    return r;
}

void Trace::SetPoints(const std::vector<engine::Vector3>& points) {
    // A move re-points the segments it has; only a change of count hides or shows one.
    std::size_t needed = points.size() > 1 ? points.size() - 1 : 0;
    std::erase_if(lines, [](const engine::WeakRef<engine::LineRenderer>& l) { return !l.Get(); });
    while (lines.size() > needed) {
        lines.back()->gameObject().SetActive(false);
        spare_.push_back(lines.back());
        lines.pop_back();
    }
    while (lines.size() < needed)
        lines.emplace_back(TakeSegment());
    for (std::size_t i = 0; i < needed; ++i) {
        engine::Vector3 pair[2] = {points[i], points[i + 1]};
        lines[i]->SetPositions(pair);
    }
}

}  // namespace game
