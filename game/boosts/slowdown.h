#pragma once

#include "game/boosts/speed_boost.h"

namespace game {

/// Slows the chain: a speed coefficient between 0 and 1 (scene data).
class Slowdown final : public SpeedBoost {};

}  // namespace game
