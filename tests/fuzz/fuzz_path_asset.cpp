/*
 * Takes an accepted path through two steps: the authored Bezier curve is built in a temporary
 * world, then resampled into the segmented curve, and both must have a finite length above 0.
 */
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "game/chain/curve_segmentation.h"
#include "game/chain/path_asset.h"

#include "tests/fuzz/fuzz_support.h"

// paths/<name>.json, on to the chain path the level setter builds from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ParseThen(fuzz::Text(data, size), "paths/fuzz.json", [](const auto& json) {
        game::PathAsset asset = game::PathAsset::Parse("paths/fuzz.json", json);
        engine::World world;
        engine::BezierCurve* curve = asset.Build(world);
        fuzz::Require(std::isfinite(curve->length()) && curve->length() > 0,
                      "the authored path has a length");
        engine::BezierCurve* way =
            game::CurveSegmentation::CreateSegmentedCurve(*curve, asset.closed);
        // Each anchor's x and y are checked before the length, so a bad sample is reported as such
        // rather than through the total.
        for (int i = 0; i < way->pointCount(); ++i) {
            engine::Vector3 p = way->GetAnchor(i)->position();
            fuzz::Require(std::isfinite(p.x) && std::isfinite(p.y), "samples are finite");
        }
        fuzz::Require(std::isfinite(way->length()) && way->length() > 0,
                      "the chain path has a length");
    });
    return 0;
}
