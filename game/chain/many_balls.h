#pragma once

#include <cstdint>

#include "game/chain/end_condition.h"

namespace engine {
class BezierCurve;
}

namespace game {

class GameConfig;

/// Signals when the chain holds more balls than its path can: touching balls plus two.
class ManyBalls : public EndCondition {
public:
    const GameConfig* Config = nullptr;
    std::int32_t maxBallsCount = 0;  // 0 until SetCurve
    std::int32_t ballsCount = 0;     // last reported count

    void SetIntValue(std::int32_t val) override;
    void SetCurve(const engine::BezierCurve& curve);
    void CheckGameEnd() override;
};

}  // namespace game
