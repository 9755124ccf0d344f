#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/chain/digit_struct.h"

namespace game {

/// Tunables of the chain.
struct GeneralSettings {
    float BallOffset = 0.5f;     ///< world units between the centres of touching chain balls
    std::int32_t MaxBalls = 45;  ///< the chain spawns only while it holds fewer balls
    float BallSpeed = 0.9f;      ///< world units per second along the path at speed factor 1
    float BallsMovementDelayTime = 0.08f;  ///< seconds: smoothing of a ball's picture
    std::int32_t BallsMerge = 2;  ///< balls a default merge collects; the least any merge needs
};

/// Tunables of the shooter.
struct ShootingSettings {
    float ShootForce = 20.0f;          ///< impulse along the aim given to a fired ball
    float NextBallSpawnDelay = 0.25f;  ///< seconds of game time before the shooter reloads
};

/// The digit table.
struct DigitsSettings {
    /// One entry per ball value that can appear; no two with the same Value.
    std::vector<DigitStruct> AllDigits;
};

/// The shared configuration of the chain and the shooter. Nothing writes to it at run time.
/// Tests may build one in code: every field is public and the defaults are the shipped numbers
/// (with an empty digit table, which only a configuration built in code can have).
class GameConfig {
public:
    GeneralSettings General;
    ShootingSettings Shooting;
    DigitsSettings Digits;

    /// The asset files, relative to the asset roots.
    static constexpr const char* ConfigFile = "game_config.json";
    static constexpr const char* DigitsFile = "digits.json";

    /// Reads and checks both files through engine::Assets. Throws engine::AssetError naming the
    /// file and the field: a missing, unknown or wrong-typed field, a number outside its range
    /// (each tunable's range and help are in one table in game_config.cpp), a repeated digit
    /// value, or a digit table that lacks one of the values a ball can hold (0, 1 and every
    /// power of two from 2 to 2^30).
    static GameConfig Load(const std::string& configFile = ConfigFile,
                           const std::string& digitsFile = DigitsFile);
    /// The checks of Load on parsed files; the names are what errors give.
    static GameConfig Parse(const std::string& configFile, const nlohmann::json& config,
                            const std::string& digitsFile, const nlohmann::json& digits);

    /// The process's configuration, loaded from the assets on first use. If that load throws,
    /// the next call tries again.
    static const GameConfig& Shared();
};

}  // namespace game
