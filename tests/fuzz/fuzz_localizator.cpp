/*
 * Loads arbitrary text straight into the localizator, bypassing ParseThen, and so does the set-up
 * and the AssetError check here.
 */
#include "game/ui/localization/localizator.h"

#include "tests/fuzz/fuzz_support.h"

// locales.json, through the localizator's own read of the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUp();
    try {
        game::Localizator::LoadFromText(fuzz::Text(data, size), "locales.json");
    } catch (const engine::AssetError& e) {
        fuzz::Require(fuzz::IsOneLine(e.what()), "an asset error is one printable line");
    }
    // Empties the static state before the next input.
    game::Localizator::Clear();
    return 0;
}
