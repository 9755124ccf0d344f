#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace game {

/// The loaded ball as the aim preview sees it: its number and the colours of that number in
/// the digit table (all zero for a value the table lacks). The shooter's onPress carries it; the
/// trace knows it as Trace::BallStruct.
struct BallStruct {
    std::int32_t Value = 0;
    engine::Color Color{0, 0, 0, 0};      ///< the block colour
    engine::Color TextColor{0, 0, 0, 0};  ///< the colour of the number
};

}  // namespace game
