/*
 * Checks that points read from stored samples of a Bezier curve stay within 0.003 units of the
 * curve's own answer. Path lays out a four-anchor curve with uneven handles, Take reads it into
 * the samples, and At is then compared with GetPointAt. After the curve has moved, Take is called
 * again before reading.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "game/bot/path_samples.h"

namespace game {
namespace {

engine::BezierCurve* Path(engine::World& world, bool closed) {
    auto* curve = world.CreateObject("path")->AddComponent<engine::BezierCurve>();
    curve->AddPointAt({-3, 0, 0})->handle2 = {0, 2, 0};
    curve->AddPointAt({0, 3, 0})->handle1 = {-1, 0, 0};
    curve->AddPointAt({3, 0, 0});
    curve->AddPointAt({0, -2, 0})->handle1 = {2, 0, 0};
    curve->SetClose(closed);
    return curve;
}

// The foreseen balls stand where the path would put them, to well under a ball's radius, up
// to its very ends (a closed path holds its last anchor at 1, not its start).
TEST(PathSamplesTest, PointsLieOnThePathToTheEnds) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        engine::World world;
        engine::BezierCurve* curve = Path(world, closed);
        PathSamples samples;
        samples.Take(*curve);
        float worst = 0;
        // t runs from -0.001 to 1.001, so both must treat values past the ends alike.
        for (int k = -2; k <= 2002; ++k) {
            float t = static_cast<float>(k) / 2000.0f;
            worst = std::max(worst,
                             engine::Vector2::Distance(samples.At(t), curve->GetPointAt(t).XY()));
        }
        // The last float below 1 is where an index into the samples could run one too far.
        for (float t : {std::nextafter(1.0f, 0.0f), 1.0f, 0.0f, std::nanf("")})
            worst = std::max(worst,
                             engine::Vector2::Distance(samples.At(t), curve->GetPointAt(t).XY()));
        EXPECT_LT(worst, 0.003f);
    }
}

TEST(PathSamplesTest, APathThatMovedIsTakenAgain) {
    engine::World world;
    engine::BezierCurve* curve = Path(world, false);
    PathSamples samples;
    samples.Take(*curve);
    // The shift by {1, 2} moves points about 2.2 units, so samples kept from the first Take would
    // break the 0.003 bound at once.
    curve->transform().localPosition = {1, 2, 0};
    curve->SetDirty();
    samples.Take(*curve);
    engine::Vector2 p = samples.At(0.3f), q = curve->GetPointAt(0.3f).XY();
    EXPECT_LT(engine::Vector2::Distance(p, q), 0.003f);
}

}  // namespace
}  // namespace game
