#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace game {

/// One entry of the digit table: the colours of one ball value.
struct DigitStruct {
    std::int32_t Value = 0;
    engine::Color BlockColor;  // the ball's body and glow
    engine::Color TextColor;   // the number written on the ball

    bool operator==(const DigitStruct&) const = default;
};

}  // namespace game
