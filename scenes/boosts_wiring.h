#pragma once

#include "game/boosts/boosts_config.h"

namespace engine {
class World;
}

namespace game {
class BallsMovementAndGenerator;
class BoostsAdapter;
class TimeScaleManager;
}  // namespace game

namespace scenes {

/// What WireBoosts made.
struct BoostsWiring {
    game::BoostsAdapter* adapter = nullptr;
    game::TimeScaleManager* timeScale = nullptr;
};

/// The boosts of a level scene: the adapter with one boost per kind of `config`, the
/// time-scale easing, and the boost side of every ball the chain spawns from now on (icon,
/// hidden number, blinking, the rising timer and the roll-back arrow). Call it once the chain
/// owner has its ball template.
BoostsWiring WireBoosts(engine::World& world, game::BallsMovementAndGenerator& chain,
                        const game::BoostsConfig& config = game::BoostsConfig::Shared());

}  // namespace scenes
