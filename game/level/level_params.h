#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.h"
#include "game/chain/game_mode_list.h"

namespace game {

/// One level: what to build, the value mixes of new balls, its path and whether it brings a
/// new boost kind. Read from assets/levels/<name>.json:
///
///     {
///       "TargetBallsValues": [64, 128],       // values to build; each even and at least 2
///       "FieldBallsConditions": [             // value mix of the balls entering the path
///         {"Value": 4, "Probability": 60},    // a power of two >= 2, a percentage in 0..100
///         {"Value": 8, "Probability": 40}     // the percentages of one list add up to 100
///       ],
///       "ShootBallsConditions": [...],        // value mix of the balls loaded into the shooter
///       "IsRandomLevel": false,               // no path of its own: the level setter picks one
///       "AppearBoost": false,                 // this level unlocks the next boost kind
///       "path": "level_zigzag",               // authored path, assets/paths/<path>.json;
///                                             // required unless IsRandomLevel
///       "mode": "Open",                       // optional: "Open" (default) or "Close"
///       "walls": [                            // optional: ricochet rails, world units
///         {"points": [[-4, -2], [-4, 5]]}     // a polyline of two or more points; only a
///       ],                                    // two-point wall bounces fired balls
///       "portals": [                          // optional: one-way portal pairs
///         {"a": [-3, 2], "b": [3, 4],         // a ball entering the ring at "a" leaves at "b"
///          "radius": 0.4,                     // of the entry ring; above 0
///          "direction": [0, 1]}               // optional: the exit direction (speed kept)
///       ],
///       "underground": [                      // optional: zones where fired balls pass under
///         {"box": [0, 1, 3, 1.5]},            // centre x, y and size w, h (both above 0)
///         {"polygon": [[0, 0], [1, 0], [0, 1]]}  // or a simple outline of three or more points
///       ],
///       "BonusShots": 12                      // optional, 1..100: the shots when the reward
///     }                                       // table makes this a bonus level
///
/// A missing field, a wrong type or an unknown field (typos included) is an engine::AssetError
/// naming the file and the field, so a level never starts on made-up data. Values that break
/// the level rules are corrected as the level editor would, each correction logged as a
/// warning naming the file and the field; the corrected level is then used.
struct LevelParams {
    /// One entry of a value mix.
    struct BallProbability {
        std::int32_t Value = 2;
        std::int32_t Probability = 0;  // percent
    };

    /// A ricochet rail: a polyline in world units, at least two points.
    struct Wall {
        std::vector<engine::Vector2> points;
    };
    /// A one-way portal: balls entering the ring at `a` come out at `b`.
    struct PortalPair {
        engine::Vector2 a;
        engine::Vector2 b;
        float radius = 0.4f;  // of the entry ring
        bool overrideDirection = false;
        engine::Vector2 direction;  // the exit direction when overriding
    };
    /// A zone where fired balls pass under the chain: a box or a polygon.
    struct UndergroundZone {
        bool isBox = true;
        engine::Vector2 center;                // box only
        engine::Vector2 size;                  // box only
        std::vector<engine::Vector2> polygon;  // polygon only: three or more points
    };

    std::vector<std::int32_t> TargetBallsValues;
    std::vector<BallProbability> FieldBallsConditions;
    std::vector<BallProbability> ShootBallsConditions;
    bool IsRandomLevel = false;
    /// Name of the level's own authored path under assets/paths/; empty for none.
    std::string levelTemplate;
    bool AppearBoost = false;
    GameModeList mode = GameModeList::Open;
    std::vector<Wall> walls;
    std::vector<PortalPair> portals;
    std::vector<UndergroundZone> underground;
    /// Shots when the reward table makes this a bonus level; 0: the bonus logic's own count.
    std::int32_t BonusShots = 0;

    /// The file name without ".json"; tells the entries of a level list apart.
    std::string name;

    /// Reads, checks and validates assets/levels/<name>.json. Throws engine::AssetError.
    static LevelParams Read(const std::string& name);
    /// Reads and validates parsed JSON; `file` is the name errors and warnings give. The path
    /// must exist under the current asset roots.
    static LevelParams Parse(const std::string& file, const nlohmann::json& json);

    /// The edit-time rules: a random level has no path; targets are even and at least 2;
    /// mix values are powers of two of at least 2 and percentages lie in 0..100. Every change
    /// and every mix that does not add up to 100 is logged as a warning naming `file`.
    void Validate(const std::string& file);
};

}  // namespace game
