#pragma once

namespace engine {
class World;
}

namespace scenes {

/// Gives the scene its sound: the process's music player and sound pool (made once, kept
/// across loads), this scene's connectors, the pause window's switches driving them, and a
/// sound on each thing the player does or sees happen. Call it after the scene is built.
void WireAudio(engine::World& world);

}  // namespace scenes
