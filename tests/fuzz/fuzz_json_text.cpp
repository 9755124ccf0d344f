/*
 * Runs one text through the plain parser, the ordered parser and the shape check, and demands the
 * same verdict from all three.
 */
#include "engine/assets/json_shape_check.h"

#include "tests/fuzz/fuzz_support.h"

// Every JSON read of the game: syntax, overflowing numbers and deep nesting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Text(data, size);
    bool plain = false;
    // The callback runs only after a successful parse, so the flag stays false when ParseThen
    // catches an AssetError.
    fuzz::ParseThen(text, "fuzz.json", [&](const nlohmann::json&) { plain = true; });
    bool ordered = false;
    try {
        engine::Assets::ParseOrderedJson(text, "fuzz.json");
        ordered = true;
    } catch (const engine::AssetError& e) {
        fuzz::Require(fuzz::IsOneLine(e.what()), "an asset error is one printable line");
    }
    fuzz::Require(plain == ordered, "both key orders accept the same texts");
    fuzz::Require(plain == engine::JsonShapeCheck::Check(text).empty(),
                  "the check and the parse agree");
    return 0;
}
