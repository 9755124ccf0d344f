/*
 * Parses arbitrary text as the level index and requires each name it yields to be a plain one,
 * since names become file paths under levels/.
 */
#include "game/level/level_list.h"

#include "tests/fuzz/fuzz_support.h"

// levels/index.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ParseThen(fuzz::Text(data, size), game::LevelList::kIndexFile, [](const auto& json) {
        for (const std::string& name :
             game::LevelList::ParseNames(game::LevelList::kIndexFile, json))
            fuzz::Require(engine::Assets::IsPlainName(name), "names stay in levels/");
    });
    return 0;
}
