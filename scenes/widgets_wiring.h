#pragma once

namespace engine {
class World;
}
namespace game {
class LevelTarget;
}

namespace scenes {

struct GameUi;

/// The shared widgets of the level scene: the short messages (one Toast for the whole game,
/// drawn in the game on the desktop) and the rate window with its five stars, offered over
/// the end window of a won level whose reward entry says RateOffer. Call it after the game
/// flow is wired.
void WireWidgets(engine::World& world, GameUi& ui, game::LevelTarget& level);

}  // namespace scenes
