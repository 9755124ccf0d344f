/*
 * Varies the config while the digit table stays fixed, then checks that an accepted config holds
 * finite, in-range numbers for the chain and the shooting.
 */
#include <cmath>

#include "game/chain/game_config.h"

#include "tests/fuzz/fuzz_support.h"

// game_config.json against the shipped digit table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUp();
    // SetUp must come first: this read, made once per process, needs the asset roots.
    static const nlohmann::json digits = engine::Assets::ReadJson(game::GameConfig::DigitsFile);
    fuzz::ParseThen(fuzz::Text(data, size), game::GameConfig::ConfigFile, [](const auto& json) {
        game::GameConfig c = game::GameConfig::Parse(game::GameConfig::ConfigFile, json,
                                                     game::GameConfig::DigitsFile, digits);
        const game::GeneralSettings& g = c.General;
        // Infinity would pass the comparison with 0, so isfinite is asked as well, here and below.
        fuzz::Require(std::isfinite(g.BallOffset) && g.BallOffset > 0, "spacing above 0");
        fuzz::Require(std::isfinite(g.BallSpeed) && g.BallSpeed > 0, "the chain moves");
        fuzz::Require(std::isfinite(g.BallsMovementDelayTime) && g.BallsMovementDelayTime >= 0,
                      "smoothing time");
        fuzz::Require(g.MaxBalls >= 1 && g.BallsMerge >= 2, "counts");
        fuzz::Require(std::isfinite(c.Shooting.ShootForce) && c.Shooting.ShootForce > 0,
                      "a fired ball flies");
        fuzz::Require(
            std::isfinite(c.Shooting.NextBallSpawnDelay) && c.Shooting.NextBallSpawnDelay >= 0,
            "reload delay");
    });
    return 0;
}
