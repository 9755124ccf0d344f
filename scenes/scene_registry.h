#pragma once

namespace engine {
class Container;
class World;
}  // namespace engine

namespace scenes {

/// What the command line asks of the scenes.
struct SceneSettings {
    bool autoplay = false;  // a bot plays through the same input a player uses
};

/// Counters of the running session, for the dump and tools.
struct RunStats {
    long shots = 0;   // balls fired
    long merges = 0;  // merges made (cascade steps included)
};
RunStats& Stats();

/// Binds every service interface the game asks for, one instance each.
void BindServices(engine::Container& container);
/// Registers every scene and template by name.
void RegisterScenes(engine::World& world, const SceneSettings& settings = {});
const SceneSettings& Settings();

}  // namespace scenes
