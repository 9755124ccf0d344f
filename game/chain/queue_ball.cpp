#include "game/chain/queue_ball.h"

#include "engine/core/game_object.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void QueueBall::SetCurrentProgress(float p) {
    currentProgress_ = engine::Mathf::Clamp01(p);
    // A ball the queue way has not placed yet just keeps the number.
    engine::BezierCurve* curve = bezierCurve_.Get();
    if (!curve) return;
    transform().SetPosition(curve->GetPointAt(currentProgress_));
    if (auto* body = Renderer.Get()) body->transform().localRotation = 0;
}

void QueueBall::Shift(float delta) {
    SetCurrentProgress(currentProgress_ + delta);
}

}  // namespace game
