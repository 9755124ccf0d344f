#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.h"

namespace engine {
class BezierCurve;
class Transform;
class World;
}  // namespace engine

namespace game {

/// An authored level path, read from assets/paths/<name>.json (the notes after // explain the
/// fields; the files hold plain JSON):
///
///     {
///       "resolution": 30,          // optional, chords per segment for the length, 1..1000
///       "closed": false,           // optional, adds the segment from the last anchor to
///                                  // the first; use closed paths for closed-mode levels
///       "points": [                // 2..1000 anchors, in path order, at least one world
///                                  // unit apart in all
///         {"position": [x, y],     // world units, relative to the path object, -100..100
///          "handle1": [dx, dy],    // optional, incoming handle offset, default [0, 0]
///          "handle2": [dx, dy]},   // optional, outgoing handle offset, default [0, 0]
///         ...
///       ]
///     }
///
/// Handles lie in -100..100 too, and the anchors and handles joined in order run at most 400
/// world units (the chain's spacing would round to 0 on a longer path); unknown fields are
/// errors. Every error names the file and the
/// field, e.g. "paths/spiral.json: points[2].position:
/// expected a point [x, y]".
struct PathAsset {
    struct Point {
        engine::Vector2 position;
        engine::Vector2 handle1;
        engine::Vector2 handle2;
    };

    std::string name;  // the file name without ".json"; names the built object
    int resolution = 30;
    bool closed = false;
    std::vector<Point> points;

    /// Reads assets/paths/<name>.json. Throws engine::AssetError.
    static PathAsset Read(const std::string& name);
    /// Validates and reads parsed JSON; `file` is the name errors give.
    static PathAsset Parse(const std::string& file, const nlohmann::json& json);
    /// Names (without ".json") of every path in assets/paths, sorted.
    static std::vector<std::string> List();

    /// A path object named `name` with one child anchor per point ("Point 1", ...).
    engine::BezierCurve* Build(engine::World& world, engine::Transform* parent = nullptr) const;
    /// Read(name) then Build.
    static engine::BezierCurve* Load(engine::World& world, const std::string& name,
                                     engine::Transform* parent = nullptr);
};

}  // namespace game
