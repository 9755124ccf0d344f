/*
 * Checks how a level's Bezier path becomes what the player sees. Every anchor is copied to a point
 * of the band, the queue is turned along the first segment, and in open mode a hole is placed at
 * each end of the path. Build wires the component and steps one frame, after which the results are
 * read from the band, the queue's transform and the holes in the world. Parts left unset are
 * skipped.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"
#include "game/chain/hole.h"
#include "game/chain/way_visual_build.h"

namespace game {
namespace {

struct WayVisualBuildTest : ::testing::Test {
    engine::World world;
    engine::BezierCurve* path = nullptr;
    engine::BandRenderer* band = nullptr;
    engine::Transform* queue = nullptr;
    WayVisualBuild* way = nullptr;

    void SetUp() override {
        path = world.CreateObject("Level Path")->AddComponent<engine::BezierCurve>();
        path->AddPointAt({0, 0})->handle2 = {0.5f, 0.5f};
        engine::BezierPoint* mid = path->AddPointAt({2, 2});
        mid->handle1 = {-0.5f, 0};
        mid->handle2 = {0.5f, 0};
        path->AddPointAt({3, -1});
        band = world.CreateObject("Band")->AddComponent<engine::BandRenderer>();
        band->InsertPointAt(0, {});  // stale point: the build clears first
        queue = &world.CreateObject("Field Queue")->transform();
        // Starting at an angle other than 0 shows that the turn is applied on top of the present
        // rotation: 10 - 45 = -35, where overwriting it would give -45.
        queue->localRotation = 10;
        // Registered here because Build fetches the template by name.
        world.RegisterTemplate("Hole", Hole::BuildTemplate);
    }

    // Call it after any change to the path, as the single step at the end is where the component
    // does its work. Without a path, LevelCurve keeps its default.
    void Build(GameModeList mode, bool withPath = true) {
        world.BeginBuild();
        way = world.CreateObject("Open Way")->AddComponent<WayVisualBuild>();
        if (withPath) way->LevelCurve = path;
        way->Band = band;
        way->Point = world.GetTemplate("Hole");
        way->mode = mode;
        way->Height = 1.5f;
        way->fieldQueue = queue;
        world.EndBuild();
        world.Step(1.0f / 60);
    }

    std::vector<Hole*> Holes() { return world.FindObjectsOfType<Hole>(true); }
};

TEST_F(WayVisualBuildTest, OpenModeDrawsBandHolesAndTurnsTheQueue) {
    Build(GameModeList::Open);
    // Three anchors give three points; the stale one from SetUp would make it four.
    ASSERT_EQ(band->PointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const engine::BandPoint& p = band->Points()[static_cast<std::size_t>(i)];
        const engine::BezierPoint& a = *path->GetAnchor(i);
        EXPECT_EQ(p.position, a.position().XY());
        EXPECT_EQ(p.leftTangent, a.handle1.XY());
        EXPECT_EQ(p.rightTangent, a.handle2.XY());
        EXPECT_EQ(p.height, 1.5f);
    }
    // First segment heads up and to the right at 45 degrees.
    EXPECT_NEAR(queue->localRotation, 10 - 45, 1e-3f);

    std::vector<Hole*> holes = Holes();
    ASSERT_EQ(holes.size(), 2u);
    // The holes are told apart by IsEndPoint, so the order in which the world returns them does
    // not matter.
    auto start = std::find_if(holes.begin(), holes.end(), [](Hole* h) { return !h->IsEndPoint; });
    auto end = std::find_if(holes.begin(), holes.end(), [](Hole* h) { return h->IsEndPoint; });
    ASSERT_NE(start, holes.end());
    ASSERT_NE(end, holes.end());
    EXPECT_EQ((*start)->transform().Position(), path->GetAnchor(0)->position());
    EXPECT_EQ((*end)->transform().Position(), path->GetAnchor(2)->position());
}

TEST_F(WayVisualBuildTest, ClosedModeCreatesNoHoleMarkers) {
    Build(GameModeList::Close);
    // Band and queue come out the same as in open mode; only the holes are absent.
    EXPECT_EQ(band->PointCount(), 3);
    EXPECT_TRUE(Holes().empty());
    EXPECT_NEAR(queue->localRotation, 10 - 45, 1e-3f);
}

TEST_F(WayVisualBuildTest, WithoutPathOnlyClearsTheBand) {
    Build(GameModeList::Open, false);
    // The count is 0 and not 1, so the stale point is cleared even though there is nothing to draw
    // in its place.
    EXPECT_EQ(band->PointCount(), 0);
    EXPECT_TRUE(Holes().empty());
    EXPECT_EQ(queue->localRotation, 10);
}

TEST_F(WayVisualBuildTest, MissingBandAndQueueAreSkipped) {
    world.BeginBuild();
    // Wired by hand because Build always sets the band and the queue. The mode is left at its
    // default, which has to place holes for the count of two below.
    way = world.CreateObject("Open Way")->AddComponent<WayVisualBuild>();
    way->LevelCurve = path;
    way->Point = world.GetTemplate("Hole");
    world.EndBuild();
    world.Step(1.0f / 60);
    EXPECT_EQ(Holes().size(), 2u);
}

}  // namespace
}  // namespace game
