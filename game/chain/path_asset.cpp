/*
 * Turns a level path's JSON into a checked PathAsset and builds a Bezier curve object from it.
 * Read makes the file path from a bare name and hands the JSON to Parse, which checks the fields
 * one by one and then the shape as a whole. Build takes a finished asset and creates the scene
 * objects, and Load chains the two. Build repeats none of Parse's checks, so an asset filled in by
 * hand reaches the curve as it is.
 */
#include "game/chain/path_asset.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/number_range.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"

namespace game {

namespace {
// FileOf adds this folder and suffix, and List searches the folder and strips the suffix, so a
// name from List can go straight to Read.
constexpr const char* kFolder = "paths";
constexpr const char* kSuffix = ".json";

std::string FileOf(const std::string& name) {
    return std::string(kFolder) + "/" + name + kSuffix;
}

// What a path may hold. The field is about 9 x 16 world units around the origin; the length
// is measured with `resolution` chords per segment once, at level start.
constexpr engine::NumberRange kResolution = {
    1, 1000, "chords per segment for the length; more costs start-up time, not accuracy"};
constexpr engine::NumberRange kPointCount = {2, 1000, "anchors of the path, in path order"};
// Handle offsets are held to this range too, but their end points are not: an anchor at x = 100
// with an offset of 100 puts a control point at 200, and only kMostReach limits that.
constexpr engine::NumberRange kCoordinate = {-100, 100, "world units; the field is about 9 x 16"};
// The chain spaces its balls by the path's length: a path without length has no room, and
// along a very long one the spacing, BallOffset / length to four places, rounds to 0.
constexpr float kLeastSpan = 1.0f;
// At 400 units, a BallOffset above 0.02 still gives a spacing that rounds to at least 0.0001,
// because 0.02 / 400 = 0.00005 is the rounding limit.
constexpr float kMostReach = 400.0f;

// Only a missing key gets the default; a handle that is present must pass the same range check as
// a position.
engine::Vector2 OptionalOffset(const engine::JsonReader& r, const std::string& key) {
    return r.Has(key) ? r.ReadVector2(key, kCoordinate) : engine::Vector2{};
}

// The length of the anchors and handles joined in order: never less than the curve's.
float ControlReach(const std::vector<PathAsset::Point>& points, bool closed) {
    float reach = 0;
    // Handles are offsets from their own anchor, so they are added to it first. Anchors (0, 0) and
    // (10, 0) with both facing handles at (0, 5) give 5 + 10 + 5 = 20; with zero handles the
    // result is the plain distance, 10.
    auto segment = [&](const PathAsset::Point& a, const PathAsset::Point& b) {
        engine::Vector2 out = a.position + a.handle2;
        engine::Vector2 in = b.position + b.handle1;
        reach += engine::Vector2::Distance(a.position, out) + engine::Vector2::Distance(out, in) +
                 engine::Vector2::Distance(in, b.position);
    };
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i]);
    // The closing segment leaves by the last anchor's handle2 and arrives by the first anchor's
    // handle1. back() and front() need a non-empty list, which is why Parse checks the count
    // before it measures.
    if (closed) segment(points.back(), points.front());
    return reach;
}

// The distance along the anchors: never more than the curve's length.
float AnchorSpan(const std::vector<PathAsset::Point>& points, bool closed) {
    float span = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        span += engine::Vector2::Distance(points[i - 1].position, points[i].position);
    if (closed) span += engine::Vector2::Distance(points.back().position, points.front().position);
    return span;
}
}  // namespace

// Leaves `name` empty, since only the file name for errors is known here; Read fills it in.
PathAsset PathAsset::Parse(const std::string& file, const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    PathAsset asset;
    // Unknown keys are refused before any field is read: a misspelt optional key such as "close"
    // would otherwise just leave the default in place.
    for (const auto& [key, value] : json.items()) {
        if (key != "resolution" && key != "closed" && key != "points")
            root.Fail(key, "unknown field (known: resolution, closed, points)");
    }
    asset.resolution = root.Int("resolution", asset.resolution, kResolution);
    asset.closed = root.Bool("closed", false);
    std::vector<engine::JsonReader> points = root.Array("points");
    if (!kPointCount.Contains(static_cast<double>(points.size()))) {
        root.Fail("points", std::to_string(points.size()) + " points " + kPointCount.Describe());
    }
    for (const engine::JsonReader& p : points) {
        // Must come before the key loop: items() on an array yields its indexes as keys, so a
        // point written as [1, 2] would be reported as having an unknown field "0".
        if (!p.Value().is_object()) p.Fail("", "expected an object with a \"position\"");
        for (const auto& [key, value] : p.Value().items()) {
            if (key != "position" && key != "handle1" && key != "handle2")
                p.Fail(key, "unknown field (known: position, handle1, handle2)");
        }
        Point point;
        point.position = p.ReadVector2("position", kCoordinate);
        point.handle1 = OptionalOffset(p, "handle1");
        point.handle2 = OptionalOffset(p, "handle2");
        asset.points.push_back(point);
    }
    float span = AnchorSpan(asset.points, asset.closed);
    // The closing segment counts: two anchors 0.6 apart fail as an open path (0.6) but pass as a
    // closed one (1.2). Handles do not count, so anchors in one spot are refused however far their
    // handles reach.
    if (span < kLeastSpan) {
        root.Fail("points", "the anchors lie " + engine::NumberText(span) +
                                " world units apart in all; a path needs at least " +
                                engine::NumberText(kLeastSpan));
    }
    float reach = ControlReach(asset.points, asset.closed);
    if (reach > kMostReach) {
        root.Fail("points", "the anchors and handles run " + engine::NumberText(reach) +
                                " world units; a path may run at most " +
                                engine::NumberText(kMostReach));
    }
    return asset;
}

PathAsset PathAsset::Read(const std::string& name) {
    std::string file = FileOf(name);
    PathAsset asset = Parse(file, engine::Assets::ReadJson(file));
    asset.name = name;
    return asset;
}

std::vector<std::string> PathAsset::List() {
    std::vector<std::string> names;
    const std::string suffix = kSuffix;
    for (const std::string& f : engine::Assets::List(kFolder)) {
        // The strict comparison skips a file called just ".json", which would give an empty name,
        // and keeps the subtraction below from wrapping around on names shorter than the suffix.
        if (f.size() > suffix.size() &&
            f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(f.substr(0, f.size() - suffix.size()));
        }
    }
    return names;
}

engine::BezierCurve* PathAsset::Build(engine::World& world, engine::Transform* parent) const {
    engine::GameObject* obj = world.CreateObject(name.empty() ? "Path" : name, parent);
    auto* curve = obj->AddComponent<engine::BezierCurve>();
    curve->resolution = resolution;
    curve->SetClose(closed);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        // Positions are relative to the path object, so they go through its transform before
        // AddPointAt. Anchor names count from 1 while errors count from 0: points[2] in an error
        // is "Point 3" here.
        engine::BezierPoint* anchor =
            curve->AddPointAt(obj->transform().TransformPoint({p.position.x, p.position.y, 0}),
                              "Point " + std::to_string(i + 1));
        anchor->handle1 = {p.handle1.x, p.handle1.y, 0};
        anchor->handle2 = {p.handle2.x, p.handle2.y, 0};
    }
    return curve;
}

engine::BezierCurve* PathAsset::Load(engine::World& world, const std::string& name,
                                     engine::Transform* parent) {
    return Read(name).Build(world, parent);
}

}  // namespace game
