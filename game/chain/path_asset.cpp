#include "game/chain/path_asset.h"

#include "engine/assets/asset_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"

namespace game {

namespace {
constexpr const char* kFolder = "paths";
constexpr const char* kSuffix = ".json";

std::string FileOf(const std::string& name) {
    return std::string(kFolder) + "/" + name + kSuffix;
}

engine::Vector2 OptionalOffset(const engine::JsonReader& r, const std::string& key) {
    return r.Has(key) ? r.ReadVector2(key) : engine::Vector2{};
}
}  // namespace

PathAsset PathAsset::Parse(const std::string& file, const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    PathAsset asset;
    asset.resolution = root.Int("resolution", asset.resolution);
    if (asset.resolution < 1) root.Fail("resolution", "expected at least 1");
    asset.closed = root.Bool("closed", false);
    std::vector<engine::JsonReader> points = root.Array("points");
    if (points.size() < 2) root.Fail("points", "expected at least 2 points");
    for (const engine::JsonReader& p : points) {
        if (!p.Value().is_object()) p.Fail("", "expected an object with a \"position\"");
        Point point;
        point.position = p.ReadVector2("position");
        point.handle1 = OptionalOffset(p, "handle1");
        point.handle2 = OptionalOffset(p, "handle2");
        asset.points.push_back(point);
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
