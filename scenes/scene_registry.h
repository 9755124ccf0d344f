#pragma once

namespace engine {
class Container;
class World;
}  // namespace engine

namespace scenes {

/// Binds every service interface the game asks for, one instance each.
void BindServices(engine::Container& container);
/// Registers every scene and template by name.
void RegisterScenes(engine::World& world);

}  // namespace scenes
