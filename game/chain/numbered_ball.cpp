/*
 * Holds the value of a ball and keeps its look in step with it. Assigning a value notifies
 * listeners, stores it clamped, derives the boost flag and redraws. Smoothing and destruction go
 * through the picture follower on the same object, and do nothing when there is none.
 */
#include "game/chain/numbered_ball.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/math/bezier_curve.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball_look.h"
#include "game/chain/ball_values.h"
#include "game/chain/link_object_with_point.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

std::string NumberedBall::FormatNumber(std::string s) {
    return game::FormatNumber(std::move(s));
}

void NumberedBall::SetBezierCurve(engine::BezierCurve* curve) {
    bezierCurve_.Reset(curve);
    // Latched: taking the path away later does not clear it, so a ball that has left the chain is
    // not reported as missed.
    if (curve) everOnPath_ = true;
}

engine::Transform* NumberedBall::BallText() const {
    auto* t = Text.Get();
    return t ? &t->transform() : nullptr;
}

LinkObjectWithPoint* NumberedBall::Follower() const {
    return gameObject().GetComponent<LinkObjectWithPoint>();
}

void NumberedBall::SetCurrentValue(std::int32_t v) {
    // Listeners run before the store, so CurrentValue still gives them the old value. Assigning -3
    // raises -3 but stores 0.
    onValueSetted.Raise(v);
    currentValue_ = std::max<std::int32_t>(v, 0);
    isBoost_ = IsBoostValue(currentValue_);
    ApplyValue();
}

void NumberedBall::ApplyValue() {
    if (gameObject().IsDestroying()) return;
    ApplyBallLook(Config, currentValue_, Text.Get(), Renderer.Get(), Glow.Get());
}

void NumberedBall::ForceDestroy() {
    if (auto* f = Follower()) f->DestroyObject();
}

void NumberedBall::SetZeroElastic() {
    if (auto* f = Follower()) {
        // Pair each call with SetDefaultElastic: a second call in between would cache the zero and
        // lose the real delay.
        CachedBallDelay = f->BallsMovementDelayTime;
        f->BallsMovementDelayTime = 0;
    }
}

void NumberedBall::SetDefaultElastic() {
    if (auto* f = Follower()) f->BallsMovementDelayTime = CachedBallDelay;
}

void NumberedBall::SetRendererOrder(int order) {
    if (auto* body = Renderer.Get()) body->sortingOrder = order;
    if (auto* text = Text.Get()) text->sortingOrder = order;
    // A boost icon sits on the body: same order, and made after it, so drawn over it.
    if (auto* params = gameObject().GetComponent<BoostsExtraParameters>()) {
        if (auto* icon = params->GetBallIcon()) icon->sortingOrder = order;
    }
}

void NumberedBall::OnDestroy() {
    if (!everOnPath_) PlayerControlAndShooting::OnBallMissed.Raise();
}

}  // namespace game
