#pragma once

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* kGameScene = "Game";

/// The level scene: camera, the level's path drawn as a band with its holes, the chain path
/// and the chain owner.
void BuildGameScene(engine::World& world);
/// Templates the level scene instantiates at run time ("Ball", "Hole Marker").
void RegisterGameTemplates(engine::World& world);

}  // namespace scenes
