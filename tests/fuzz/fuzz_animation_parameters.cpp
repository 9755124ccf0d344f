/*
 * Feeds arbitrary text through ParseThen and, when it is valid JSON, into Parse, whose only
 * permitted exception is an AssetError.
 */
#include "game/ui/animation_parameters.h"

#include "tests/fuzz/fuzz_support.h"

// animation_parameters.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ParseThen(fuzz::Text(data, size), game::AnimationParameters::kFile, [](const auto& json) {
        game::AnimationParameters::Parse(game::AnimationParameters::kFile, json);
    });
    return 0;
}
