#include "game/chain/curve_segmentation.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"

namespace game {

using engine::BezierCurve;
using engine::Vector2;

std::vector<Vector2> CurveSegmentation::PointsSegmentation(const BezierCurve& curve) {
    std::vector<Vector2> points;
    points.reserve(kSampleCount);
    float t = 0;
    while (t <= 1) {
        // Rounding to thousandths (halves to even) removes the drift of adding 0.005 in
        // single precision, so the loop lands on 1 exactly and takes 201 samples.
        t = static_cast<float>(std::nearbyint(static_cast<double>(t * 1000.0f)) / 1000.0);
        points.push_back(curve.GetPointAt(t).XY());
        t += 0.005f;
    }
    return points;
}

BezierCurve* CurveSegmentation::CreateCurvePointsBased(engine::World& world,
                                                       std::vector<Vector2> points, bool closed) {
    // A closed authored path ends on its last anchor at t = 1, not back at its start.
    if (closed && !points.empty()) points.pop_back();
    engine::GameObject* way = world.CreateObject("Way");
    auto* path = way->AddComponent<BezierCurve>();
    path->resolution = 100;
    if (closed) {
        path->SetClose(true);
        path->SetDirty();
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* obj = world.CreateObject("Point " + std::to_string(i + 1));
        auto* point = obj->AddComponent<engine::BezierPoint>();
        path->AddPoint(point);
        obj->transform().SetPosition({points[i].x, points[i].y, 0});
        obj->transform().SetParent(&way->transform());
    }
    return path;
}

BezierCurve* CurveSegmentation::CreateSegmentedCurve(const BezierCurve& curve, bool closed) {
    return CreateCurvePointsBased(curve.gameObject().world(), PointsSegmentation(curve), closed);
}

}  // namespace game
