#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/level_params.h"

namespace game {

/// The levels in play order, as assets/levels/index.json lists them:
///
///     {"levels": ["level_01", "level_02", ...]}   // names of files under assets/levels/,
///                                                 // without ".json"; at least one
///
/// Errors name the file and the field: "levels/index.json: levels[3]: expected a string", or
/// the level file itself when one of the listed levels is broken.
class LevelList {
public:
    static constexpr const char* kIndexFile = "levels/index.json";

    /// The listed level names, in order. Throws engine::AssetError.
    static std::vector<std::string> ReadNames();
    /// The names from parsed JSON; `file` is the name errors give.
    static std::vector<std::string> ParseNames(const std::string& file, const nlohmann::json& json);
    /// Every listed level, read and validated, in play order. Throws engine::AssetError.
    static std::vector<LevelParams> Read();
    /// The levels for `names`, in that order; warns when more levels bring a boost kind than
    /// there are kinds.
    static std::vector<LevelParams> Read(const std::vector<std::string>& names);
};

}  // namespace game
