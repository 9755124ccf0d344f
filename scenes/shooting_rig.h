#pragma once

#include "engine/core/template.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class AutoplayBot;
class GameConfig;
class PlayerControlAndShooting;
class ShooterInput;
class Trace;
struct LevelParams;
}  // namespace game

namespace scenes {

/// What BuildShootingRig made, for the scene's own wiring.
struct ShootingRig {
    game::PlayerControlAndShooting* shooter = nullptr;
    game::Trace* trace = nullptr;
    game::ShooterInput* input = nullptr;
    game::AutoplayBot* bot = nullptr;  // only while autoplay is on
};

/// Where the launcher sits: bottom centre of the 9 x 16 field.
inline constexpr float kLauncherX = 0;
inline constexpr float kLauncherY = -6;

/// Process-wide: every shooting rig built from now on carries the autoplay bot (--autoplay).
void SetAutoplay(bool on);
bool AutoplayEnabled();

/// The play field's physics: no gravity (balls fly straight), every layer pair meets.
void SetUpShootingPhysics(engine::World& world);

/// The chain-ball side of a ball template: a trigger circle of half the spacing on "Target",
/// so that connectors touch chain balls and the aim trace sees them. Call it from the ball
/// template's factory, after the Ball component is added (its Config gives the spacing).
void AddChainBallPhysics(engine::GameObject& ballRoot);

/// The ghost ball of the aim trace, `diameter` world units across (a template factory).
engine::GameObject* BuildTraceTarget(engine::World& world, float diameter);

/// Walls (ricochet rails), portals and underground zones of a level, drawn and live.
void BuildLevelField(engine::World& world, const game::LevelParams& level);

/// The launcher with its spawn point and gun, the aim trace with its dashed segments and
/// ghost, the input surface, the level's walls, portals and underground zones, and, while
/// autoplay is on, the bot. Call it inside the scene build, after the chain owner exists.
ShootingRig BuildShootingRig(engine::World& world, const engine::Template& ballTemplate,
                             const game::GameConfig& config, const game::LevelParams& level);

}  // namespace scenes
