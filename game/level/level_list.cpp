/*
 * Turns the index file into loaded levels in play order: ReadNames parses and checks the names,
 * then Read loads a LevelParams for each. A bad index or level stops the load with an error, while
 * too many boost levels only bring a warning.
 */
#include "game/level/level_list.h"

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

namespace game {

namespace {
constexpr int kBoostKinds = 4;  // -2, 0, -1, 1
}  // namespace

std::vector<std::string> LevelList::ParseNames(const std::string& file,
                                               const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    // Checked before the array is read, so a misspelt "level" is reported as an unknown field, not
    // as a missing list.
    for (const auto& [key, value] : json.items()) {
        if (key != "levels") root.Fail(key, "unknown field (known: levels)");
    }
    std::vector<engine::JsonReader> entries = root.Array("levels");
    // The level object clamps its index into this list: it cannot be empty.
    if (entries.empty()) root.Fail("levels", "expected at least one level");
    std::vector<std::string> names;
    for (const engine::JsonReader& e : entries) {
        // The type test must come first, since get throws the JSON library's own error, without
        // file and field, on a non-string.
        if (!e.Value().is_string() || !engine::Assets::IsPlainName(e.Value().get<std::string>()))
            e.Fail("", "expected the name of a level file under levels/, without folders");
        names.push_back(e.Value().get<std::string>());
    }
    return names;
}

std::vector<std::string> LevelList::ReadNames() {
    return ParseNames(kIndexFile, engine::Assets::ReadJson(kIndexFile));
}

std::vector<LevelParams> LevelList::Read(const std::vector<std::string>& names) {
    std::vector<LevelParams> levels;
    levels.reserve(names.size());
    int boostLevels = 0;
    for (const std::string& name : names) {
        levels.push_back(LevelParams::Read(name));
        boostLevels += levels.back().AppearBoost ? 1 : 0;
    }
    if (boostLevels > kBoostKinds) {
        engine::Log::Warning(std::string(kIndexFile) + ": levels: " + std::to_string(boostLevels) +
                             " levels set AppearBoost, only the first 4 unlock a boost kind");
    }
    return levels;
}

std::vector<LevelParams> LevelList::Read() {
    return Read(ReadNames());
}

}  // namespace game
