#pragma once

namespace engine {
class World;
}

namespace scenes {

struct GameUi;

/// The privacy dialog over the start screen, asked before the first game: its looks, its
/// accept and decline actions, and the first game starting by itself after the first accept.
void BuildPrivacy(engine::World& world, GameUi& ui);

}  // namespace scenes
