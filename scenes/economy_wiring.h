#pragma once

namespace engine {
class World;
}
namespace game {
class LevelTarget;
}

namespace scenes {

struct GameUi;

/// Coins, experience and the percent progression of a level scene: the stores, the coin
/// counters on the start screen and in the end window, the won level's rewards (with the ×2
/// and coins-for-an-ad buttons), the percent bar and the item offer. Call it after the UI is
/// built and before the game flow is wired, so the economy's listeners run first.
void WireEconomy(engine::World& world, GameUi& ui, game::LevelTarget& level);

}  // namespace scenes
