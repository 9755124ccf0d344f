#pragma once

namespace engine {
class World;
}
namespace game {
class BallsMovementAndGenerator;
class GameManager;
class LevelTarget;
class PlayerControlAndShooting;
class ShooterInput;
}  // namespace game

namespace scenes {

struct GameUi;

/// The parts of the level scene a bonus level plays with.
struct BonusRefs {
    game::GameManager* manager = nullptr;
    game::LevelTarget* level = nullptr;
    game::BallsMovementAndGenerator* chain = nullptr;
    game::PlayerControlAndShooting* shooter = nullptr;
    game::ShooterInput* input = nullptr;
};

/// The bonus level: its pot and shots in the HUD (in place of the goals), the pot filled by
/// every scoring merge, the shooter stopped once the shots are spent, and the bonus window
/// with the pot and its ×5 offer when the level completes. Call it after the game flow is
/// wired (it joins the flow's window animations and back key).
void WireBonus(engine::World& world, GameUi& ui, const BonusRefs& refs);

}  // namespace scenes
