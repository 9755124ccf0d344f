/*
 * Keeps a row of balls in step with a value queue. Start builds the path from the band's points
 * and derives Step from its length. Add then shifts the shown balls and places a new one, while
 * Remove shifts the oldest a last time and leaves a routine to destroy it. Add relies on Start
 * having run: before that there is no path and Step is 0.
 */
#include "game/chain/queue_way_curve.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/math/mathf.h"
#include "engine/render/band_renderer.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/queue_ball.h"

namespace game {

namespace {

// The same rounding as the chain's spacing: 4 decimals of the single-precision value, halves
// to even.
float RoundStep(float raw) {
    return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 10000.0) / 10000.0);
}

engine::Vector3 ToVector3(engine::Vector2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

void QueueWayCurve::Start() {
    BuildCurve();
    engine::BezierCurve* path = curve.Get();
    // With a BallOffset of 0.5, a path 3 units long gives 0.16667, stored as 0.1667.
    float length = path->length();
    // A band with fewer than two points has no length: the balls then stay where they appear.
    Step = length > 0 && config ? RoundStep((1.0f / length) * config->General.BallOffset) : 0;
    // The path is a child of this object and moves along with it. Only holes that already exist
    // are found; if there is no start hole yet, the object stays where it is.
    if (useStartLevelCoordinates) {
        for (Hole* hole : gameObject().world().FindObjectsOfType<Hole>()) {
            if (hole->IsEndPoint) continue;
            transform().SetPosition(hole->transform().Position() +
                                    engine::Vector3{0, 0, zStartOffset});
            break;
        }
    }
    path->transform().localRotation = 0;
    // Raised last, so listeners find both the path and Step ready.
    onInit.Raise();
}

void QueueWayCurve::BuildCurve() {
    engine::GameObject* way = gameObject().world().CreateObject("Queue Way", &transform());
    way->transform().localPosition = engine::Vector3::Zero();
    way->transform().localScale = engine::Vector3::One();
    auto* path = way->AddComponent<engine::BezierCurve>();
    path->resolution = 100;
    // Stored before the band check because Start uses the path without a null test; without a band
    // it simply has no points.
    curve.Reset(path);
    engine::BandRenderer* band = shape.Get();
    if (!band) return;
    // Band points are local to the band; the path lies where the band is drawn.
    const engine::Transform& bandTransform = band->transform();
    for (const engine::BandPoint& p : band->Points()) {
        engine::Vector3 local = ToVector3(p.position);
        engine::Vector3 at = bandTransform.TransformPoint(local);
        engine::BezierPoint* point = path->AddPointAt(at);
        // Handles are offsets: transforming the tangent's end and subtracting the anchor cancels
        // the band's position and keeps its rotation and scale.
        point->handle1 = bandTransform.TransformPoint(local + ToVector3(p.leftTangent)) - at;
        point->handle2 = bandTransform.TransformPoint(local + ToVector3(p.rightTangent)) - at;
    }
    path->SetDirty();
}

void QueueWayCurve::Add(std::int32_t v) {
    float delta = ShiftDelta();
    // Shifting comes before the new ball is added, so that one stays at the start. With a delta of
    // 0.1 and a start of 0, three calls leave the balls at 0.2, 0.1 and 0.
    for (auto& shown : queueBall) {
        if (QueueBall* b = shown.Get()) b->Shift(delta);
    }
    engine::GameObject* obj = gameObject().world().Instantiate(ballTemplate);
    if (!obj) return;
    auto* ball = obj->GetComponent<QueueBall>();
    if (!ball) {
        gameObject().world().Destroy(obj);
        return;
    }
    // The path must be set before the progress, which places the ball only when it has a path.
    ball->SetBezierCurve(curve.Get());
    ball->SetCurrentValue(v);
    ball->SetCurrentProgress(engine::Mathf::Clamp01(startCurvePercent));
    queueBall.emplace_back(ball);
}

void QueueWayCurve::Remove() {
    if (queueBall.empty()) return;
    engine::WeakRef<QueueBall> oldest = queueBall.front();
    // Popped before the null test, so a ball that is already gone still uses up its turn and the
    // row stays matched to the queue.
    queueBall.pop_front();
    QueueBall* ball = oldest.Get();
    if (!ball) return;
    ball->Shift(ShiftDelta());
    StartRoutine(DestroyLater(oldest));
}

engine::Routine QueueWayCurve::DestroyLater(engine::WeakRef<QueueBall> ball) {
    co_await engine::WaitSeconds{kRemoveDelay};
    // Looked up again after the wait, as the ball may have been destroyed meanwhile.
    QueueBall* b = ball.Get();
    if (!b || b->gameObject().IsDestroying()) co_return;
    if (b->gameObject().GetComponent<LinkObjectWithPoint>()) {
        b->ForceDestroy();
    } else {
        // A template without a picture follower would otherwise leave the ball on screen.
        b->gameObject().world().Destroy(&b->gameObject());
    }
}

}  // namespace game
