#pragma once

#include "engine/math/color.h"

namespace scenes {

/// The game's colours outside the digit table, in one place.
struct Palette {
    static constexpr engine::Color Background = engine::Color::Hex(0x141a2e);
    static constexpr engine::Color Band = engine::Color::Hex(0x232c4a);
    static constexpr engine::Color BandEdge = engine::Color::Hex(0x3a4775);
    static constexpr engine::Color QueueBand = engine::Color::Hex(0x1c2440);
};

}  // namespace scenes
