#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

/// The game state as JSON: frame, screen, stop flag, score, best score, level counter, the
/// chain (head first) and every preference. See the README for the fields.
nlohmann::json BuildDump(engine::World& world);
/// Writes BuildDump to the file; false, with the reason in `why`, when it cannot.
bool WriteDump(const std::string& path, engine::World& world, std::string& why);

}  // namespace app
