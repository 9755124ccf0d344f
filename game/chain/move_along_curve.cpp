/*
 * Cycles a row of balls along a path: wait, show, advance, hide, wait again. The two delays are
 * counted down first, and a frame that spends one moves nothing.
 */
#include "game/chain/move_along_curve.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/bezier_curve.h"

namespace game {

void MoveAlongCurve::ShowBalls(bool visible) {
    for (auto& ball : backgroundBalls) {
        if (engine::GameObject* o = ball.Get()) o->SetActive(visible);
    }
}

void MoveAlongCurve::Update() {
    float dt = engine::Time::deltaTime();
    if (startDelay > 0) {
        startDelay = std::max(0.0f, startDelay - dt);
        return;
    }
    if (delay > 0) {
        delay = std::max(0.0f, delay - dt);
        return;
    }
    engine::BezierCurve* path = curve.Get();
    if (!path) return;
    // Zero progress marks the beginning of a run, since the end of each run resets it.
    if (progress == 0) ShowBalls(true);
    progress = std::min(1.0f, progress + speed * dt);
    for (std::size_t i = 0; i < backgroundBalls.size(); ++i) {
        engine::GameObject* o = backgroundBalls[i].Get();
        if (!o) continue;
        // With offset 0.5 and progress 0.2, the first three balls sit at 0.2, 0.7 and 1: those
        // ahead wait at the path's end until the first arrives.
        float at = std::min(1.0f, progress + progressOffset * static_cast<float>(i));
        o->transform().SetPosition(path->GetPointAt(at));
    }
    if (progress >= 1) {
        ShowBalls(false);
        progress = 0;
        delay = timeInterval;
    }
}

}  // namespace game
