#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

/// On every ball: the value the ball was last given, before it was clamped, so a boost ball
/// (stored 0) still knows its kind (-2, 0 or -1). Icons and durations join it with the boosts.
class BoostsExtraParameters : public engine::Component {
public:
    std::int32_t BallValue() const { return ballValue_; }
    /// The ball's onValueSetted feeds every value it is given.
    void SetBallValue(std::int32_t v) { ballValue_ = v; }

private:
    std::int32_t ballValue_ = 0;
};

}  // namespace game
