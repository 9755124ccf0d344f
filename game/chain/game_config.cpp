#include "game/chain/game_config.h"

#include <map>
#include <string>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"  // Format

namespace game {

namespace {

float NonNegative(const engine::JsonReader& r, const char* key) {
    float v = r.Float(key);
    if (v < 0) r.Fail(key, engine::Format("must not be negative, got {0}", v));
    return v;
}

GeneralSettings ReadGeneral(const engine::JsonReader& r) {
    GeneralSettings g;
    g.BallOffset = r.Float("BallOffset");
    // The chain divides by the spacing and needs at least a pair to merge.
    if (!(g.BallOffset > 0)) r.Fail("BallOffset", "must be above 0");
    g.MaxBalls = r.Int("MaxBalls");
    if (g.MaxBalls < 1) r.Fail("MaxBalls", "must be at least 1");
    g.BallSpeed = NonNegative(r, "BallSpeed");
    g.BallsMovementDelayTime = NonNegative(r, "BallsMovementDelayTime");
    g.BallsMerge = r.Int("BallsMerge");
    if (g.BallsMerge < 2) r.Fail("BallsMerge", "must be at least 2");
    return g;
}

ShootingSettings ReadShooting(const engine::JsonReader& r) {
    ShootingSettings s;
    s.ShootForce = NonNegative(r, "ShootForce");
    s.NextBallSpawnDelay = NonNegative(r, "NextBallSpawnDelay");
    return s;
}

DigitsSettings ReadDigits(const engine::JsonReader& r) {
    DigitsSettings d;
    std::map<std::int32_t, std::string> seen;  // value -> where it first appeared
    for (const engine::JsonReader& entry : r.Array("AllDigits")) {
        DigitStruct digit;
        digit.Value = entry.Int("Value");
        digit.BlockColor = entry.ReadColor("BlockColor");
        digit.TextColor = entry.ReadColor("TextColor");
        auto [it, inserted] = seen.emplace(digit.Value, entry.Path());
        if (!inserted) {
            entry.Fail("Value", "duplicate value " + std::to_string(digit.Value) + " (first at " +
                                    it->second + ")");
        }
        d.AllDigits.push_back(digit);
    }
    return d;
}

}  // namespace

GameConfig GameConfig::Load(const std::string& configFile, const std::string& digitsFile) {
    GameConfig config;
    nlohmann::json configJson = engine::Assets::ReadJson(configFile);
    engine::JsonReader configReader(configFile, configJson);
    config.General = ReadGeneral(configReader.Object("General"));
    config.Shooting = ReadShooting(configReader.Object("Shooting"));
    nlohmann::json digitsJson = engine::Assets::ReadJson(digitsFile);
    config.Digits = ReadDigits(engine::JsonReader(digitsFile, digitsJson));
    return config;
}

const GameConfig& GameConfig::Shared() {
    static const GameConfig shared = Load();
    return shared;
}

}  // namespace game
