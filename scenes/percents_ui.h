#pragma once

namespace engine {
class World;
}

namespace scenes {

struct GameUi;

/// The items window: every item of the percent progression in a grid, each cell showing its
/// state (taken, earned and waiting for an advertisement, being earned with its progress,
/// still to come) and the chosen one marked; a tap on a taken item chooses it. Opened from
/// the start screen's "Items Button" (top middle, between the skins button and the balance),
/// closed by "Items Close Button" or the back key; it holds play under "Items Window" while
/// open. Call it after the economy, the game flow and the widgets are wired.
void WirePercentsList(engine::World& world, GameUi& ui);

}  // namespace scenes
