#pragma once

namespace engine {
class World;
}
namespace game {
class BallsMovementAndGenerator;
class EndCondition;
class GameManager;
class LevelTarget;
}  // namespace game

namespace scenes {

struct GameUi;

/// The parts of the level scene the screens and windows talk to.
struct FlowRefs {
    game::GameManager* manager = nullptr;
    game::LevelTarget* level = nullptr;
    game::BallsMovementAndGenerator* chain = nullptr;
    game::EndCondition* reachedEnd = nullptr;
    game::EndCondition* manyBalls = nullptr;
};

/// Connects the screens and windows to the session: the start screen starts play, the end
/// conditions open the revive window, a revive restores the chain and counts down, a loss or
/// a win opens the end window, the pause window and the back key, the score and the target.
void WireGameFlow(engine::World& world, GameUi& ui, const FlowRefs& refs);

}  // namespace scenes
