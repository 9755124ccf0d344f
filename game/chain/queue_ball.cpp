#include "game/chain/queue_ball.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball_look.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/chain/link_object_with_point.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

std::string QueueBall::FormatNumber(std::string s) {
    return game::FormatNumber(std::move(s));
}

void QueueBall::SetBezierCurve(engine::BezierCurve* curve) {
    bezierCurve_.Reset(curve);
    if (curve) everOnPath_ = true;
}

engine::Transform* QueueBall::BallText() const {
    auto* t = Text.Get();
    return t ? &t->transform() : nullptr;
}

LinkObjectWithPoint* QueueBall::Follower() const {
    return gameObject().GetComponent<LinkObjectWithPoint>();
}

void QueueBall::SetCurrentValue(std::int32_t v) {
    onValueSetted.Invoke(v);
    currentValue_ = std::max<std::int32_t>(v, 0);
    isBoost_ = IsBoostValue(currentValue_);
    ApplyValue();
}

void QueueBall::ApplyValue() {
    if (gameObject().IsDestroying()) return;
    ApplyBallLook(Config, currentValue_, Text.Get(), Renderer.Get(), Glow.Get());
}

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

void QueueBall::ForceDestroy() {
    if (auto* f = Follower()) f->DestroyObject();
}

void QueueBall::SetZeroElastic() {
    if (auto* f = Follower()) {
        CachedBallDelay = f->BallsMovementDelayTime;
        f->BallsMovementDelayTime = 0;
    }
}

void QueueBall::SetDefaultElastic() {
    if (auto* f = Follower()) f->BallsMovementDelayTime = CachedBallDelay;
}

void QueueBall::SetRendererOrder(int order) {
    if (auto* body = Renderer.Get()) body->sortingOrder = order;
    if (auto* text = Text.Get()) text->sortingOrder = order;
}

void QueueBall::OnDestroy() {
    if (!everOnPath_) PlayerControlAndShooting::OnBallMissed.Raise();
}

}  // namespace game
