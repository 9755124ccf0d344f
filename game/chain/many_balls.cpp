#include "game/chain/many_balls.h"

#include "engine/math/bezier_curve.h"
#include "game/chain/game_config.h"

namespace game {

void ManyBalls::SetIntValue(std::int32_t val) {
    ballsCount = val;
    EndCondition::SetIntValue(val);
}

void ManyBalls::SetCurve(const engine::BezierCurve& curve) {
    if (!Config || Config->General.BallOffset <= 0) return;
    maxBallsCount = static_cast<std::int32_t>(curve.length() / Config->General.BallOffset) + 2;
}

void ManyBalls::CheckGameEnd() {
    if (ballsCount >= maxBallsCount) OnConditionEnd();
}

}  // namespace game
