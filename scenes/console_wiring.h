#pragma once

#include <memory>

namespace engine {
class World;
}
namespace quorvel::analytics {
class IAnalytics;
}

namespace scenes {

/// The hub the game is given: `hub` with every send also noted for the developer console.
std::shared_ptr<quorvel::analytics::IAnalytics> RecordForConsole(
    std::shared_ptr<quorvel::analytics::IAnalytics> hub);

/// Feeds the developer console from this scene's services while the scene lives. Reads
/// them only while the console is open.
void WireConsole(engine::World& world);

}  // namespace scenes
