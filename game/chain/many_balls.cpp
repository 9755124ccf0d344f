#include "game/chain/many_balls.h"

#include <cmath>
#include <limits>

#include "engine/math/bezier_curve.h"
#include "game/chain/game_config.h"

namespace game {

void ManyBalls::SetIntValue(std::int32_t val) {
    ballsCount = val;
    EndCondition::SetIntValue(val);
}

void ManyBalls::SetCurve(const engine::BezierCurve& curve) {
    if (!Config || Config->General.BallOffset <= 0) return;
    // In double and checked: a huge path or a tiny spacing is more balls than an int holds
    // (and casting such a float to int is undefined), so the limit saturates instead.
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    double fit = static_cast<double>(curve.length()) / Config->General.BallOffset;
    if (!(fit < kMax - 2)) {
        maxBallsCount = std::numeric_limits<std::int32_t>::max();  // NaN lands here too
        return;
    }
    maxBallsCount = static_cast<std::int32_t>(std::floor(fit)) + 2;
}

void ManyBalls::CheckGameEnd() {
    if (ballsCount >= maxBallsCount) OnConditionEnd();
}

}  // namespace game
