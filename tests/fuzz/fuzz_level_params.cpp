#include "engine/core/world.h"
#include "game/level/level_params.h"
#include "scenes/shooting_rig.h"

#include "tests/fuzz/fuzz_support.h"

// levels/<name>.json, on to the rails, portals and zones the scene builds into physics.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ParseThen(fuzz::Text(data, size), "levels/fuzz.json", [](const auto& json) {
        game::LevelParams level = game::LevelParams::Parse("levels/fuzz.json", json);
        engine::World world;
        scenes::BuildLevelField(world, level);
        for (int frame = 0; frame < 3; ++frame)
            world.Step(1.0f / 60.0f);
    });
    return 0;
}
