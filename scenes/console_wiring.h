#pragma once

namespace engine {
class World;
}

namespace scenes {

/// Feeds the developer console from this scene's services while the scene lives. Reads
/// them only while the console is open.
void WireConsole(engine::World& world);

}  // namespace scenes
