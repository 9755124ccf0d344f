#pragma once

#include "game/boosts/speed_boost.h"

namespace game {

/// Stops the chain: a speed coefficient of 0 (scene data).
class Stop final : public SpeedBoost {};

}  // namespace game
