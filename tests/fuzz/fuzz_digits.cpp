/*
 * Varies the digit table while the config beside it stays fixed, then checks that an accepted
 * table covers 0, 1 and the powers of two up to 2^30.
 */
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"

#include "tests/fuzz/fuzz_support.h"

// digits.json against the shipped game_config.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUp();
    // Read once for all inputs, after SetUp has set the asset roots; the SetUp inside ParseThen
    // would come too late for this.
    static const nlohmann::json config = engine::Assets::ReadJson(game::GameConfig::ConfigFile);
    fuzz::ParseThen(fuzz::Text(data, size), game::GameConfig::DigitsFile, [](const auto& json) {
        game::GameConfig c = game::GameConfig::Parse(game::GameConfig::ConfigFile, config,
                                                     game::GameConfig::DigitsFile, json);
        fuzz::Require(game::FindDigit(c.Digits, 0) && game::FindDigit(c.Digits, 1),
                      "boost balls have colours");
        for (int power = 1; power <= 30; ++power) {
            fuzz::Require(game::FindDigit(c.Digits, std::int32_t{1} << power) != nullptr,
                          "every power of two has colours");
        }
    });
    return 0;
}
