#pragma once

#include "game/boosts/speed_boost.h"

namespace game {

/// Drives the chain back towards the path's start: a negative speed coefficient (scene data).
class Rollback final : public SpeedBoost {};

}  // namespace game
