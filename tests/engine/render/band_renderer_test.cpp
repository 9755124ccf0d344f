/*
 * Checks how BandRenderer turns its points into a sampled centre line and a bounding box. The
 * fixture makes a world with one band; a test inserts points, sets public fields such as
 * samplesPerSegment, closed or width, and compares what SampleCentreLine or GetBounds returns with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/band_renderer.h"

namespace engine {
namespace {

struct BandRendererTest : ::testing::Test {
    World world;
    BandRenderer* band = world.CreateObject("Band")->AddComponent<BandRenderer>();
    void AddPoints(std::initializer_list<BandPoint> points) {
        for (const BandPoint& p : points)
            band->InsertPointAt(band->PointCount(), p);
    }
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(BandRendererTest, CentreLinePassesThroughEveryPoint) {
    // After the position come the incoming and outgoing handles, as offsets from it, then the
    // height. The first point's {2, 0} thus gives the control point {-1, 5} used below.
    AddPoints({{{-3, 5}, {0, 0}, {2, 0}, 1},
               {{3, 2}, {0, 1.5f}, {0, -1.5f}, 1},
               {{-3, -1}, {1, 1}, {-1, -1}, 2}});
    band->samplesPerSegment = 10;
    std::vector<Vector2> line = band->SampleCentreLine();
    ASSERT_EQ(line.size(), 21u);  // two segments of 10, plus the end point
    for (int i = 0; i < band->PointCount(); ++i) {
        ExpectNear(line[static_cast<std::size_t>(i * 10)], band->Points()[i].position);
    }
    // Halfway along the first segment: the cubic through both handles.
    Vector2 p0{-3, 5}, p1{-1, 5}, p2{3, 3.5f}, p3{3, 2};
    // A cubic at t = 0.5 weighs its control points 1, 3, 3, 1 over 8, which gives {0.75, 4.0625}
    // here.
    ExpectNear(line[5], (p0 + p1 * 3 + p2 * 3 + p3) * 0.125f);
}

TEST_F(BandRendererTest, ClosedBandJoinsBackToTheFirstPoint) {
    AddPoints({{{0, 0}}, {{1, 0}}, {{1, 1}}});
    band->samplesPerSegment = 4;
    EXPECT_EQ(band->SampleCentreLine().size(), 9u);
    band->closed = true;
    std::vector<Vector2> line = band->SampleCentreLine();
    // Closing adds a third segment: 3 * 4 samples plus the end point, against 2 * 4 + 1 when open.
    ASSERT_EQ(line.size(), 13u);
    ExpectNear(line[8], {1, 1});
    ExpectNear(line[10], {0.5f, 0.5f});  // straight closing segment without handles
    ExpectNear(line.back(), {0, 0});
}

TEST_F(BandRendererTest, InsertClampsTheIndexAndSamplesFollowTheTransform) {
    band->InsertPointAt(5, {{1, 0}});   // past the end appends
    band->InsertPointAt(-3, {{0, 0}});  // before the start prepends
    band->InsertPointAt(1, {{0.5f, 2}});
    ASSERT_EQ(band->PointCount(), 3);
    EXPECT_EQ(band->Points()[0].position, (Vector2{0, 0}));
    EXPECT_EQ(band->Points()[1].position, (Vector2{0.5f, 2}));
    EXPECT_EQ(band->Points()[2].position, (Vector2{1, 0}));

    band->transform().localPosition = {10, 0, 0};
    band->transform().localScale = {2, 2, 1};
    std::vector<Vector2> line = band->SampleCentreLine();
    ExpectNear(line.front(), {10, 0});
    // Scale applies before the offset: 1 * 2 + 10 is 12.
    ExpectNear(line.back(), {12, 0});
    band->Clear();
    EXPECT_TRUE(band->SampleCentreLine().empty());
}

TEST_F(BandRendererTest, BoundsCoverTheWidthTimesHeight) {
    AddPoints({{{0, 0}, {}, {}, 1}, {{4, 0}, {}, {}, 3}});
    band->width = 0.5f;
    // The height grows to 3 at the far end; the box may be a little generous, never short.
    Bounds2D b = band->GetBounds();
    EXPECT_LE(b.min.x, -0.25f);
    EXPECT_LE(b.min.y, -0.75f);
    EXPECT_GE(b.max.x, 4.75f);
    EXPECT_GE(b.max.y, 0.75f);
    // Half of width times height is 0.25 at the near end and 0.75 at the far end, and it pads the
    // box along x too.
    ExpectNear(b.min, {-0.25f, -0.75f}, 0.02f);
    ExpectNear(b.max, {4.75f, 0.75f}, 0.02f);
}

}  // namespace
}  // namespace engine
