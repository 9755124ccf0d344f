/*
 * Checks how a BandCurve copies the anchors of a bezier path into a BandRenderer. Each test wires
 * its scene by hand, runs one frame and then reads the band's points. The drawer's fields are
 * assigned after AddComponent, so the copy has to happen within that frame and not when the
 * component is added.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"
#include "game/chain/band_curve.h"

namespace game {
namespace {

TEST(BandCurveTest, DrawsEveryAnchorWhenItStarts) {
    engine::World world;
    auto* path = world.CreateObject("Path")->AddComponent<engine::BezierCurve>();
    engine::BezierPoint* a = path->AddPointAt({-2, 1});
    a->handle2 = {1, 0};
    engine::BezierPoint* b = path->AddPointAt({2, 3});
    b->handle1 = {0, -1};
    b->handle2 = {0, 1};

    // The band sits off the origin: its points are in its own space.
    engine::GameObject* bandObj = world.CreateObject("Band");
    bandObj->transform().localPosition = {1, 1, 0};
    auto* band = bandObj->AddComponent<engine::BandRenderer>();
    band->SetEnabled(false);
    band->InsertPointAt(0, {});  // left over from an earlier draw

    auto* drawer = world.CreateObject("Drawer")->AddComponent<BandCurve>();
    drawer->levelCurve = path;
    drawer->band = band;
    drawer->Height = 0.7f;
    world.Step(1.0f / 60);

    EXPECT_TRUE(band->enabled());
    // Two and not three: the leftover point must go before the anchors are added. ASSERT stops
    // here, because both points are read by index next.
    ASSERT_EQ(band->PointCount(), 2);
    const engine::BandPoint& p0 = band->Points()[0];
    const engine::BandPoint& p1 = band->Points()[1];
    // The band's offset (1, 1) is taken from each anchor: (-2, 1) becomes (-3, 0) and (2, 3)
    // becomes (1, 2). Handles are relative to their anchor, so moving the band leaves them
    // unchanged.
    EXPECT_EQ(p0.position, engine::Vector2(-3, 0));
    EXPECT_EQ(p0.leftTangent, engine::Vector2(0, 0));
    EXPECT_EQ(p0.rightTangent, engine::Vector2(1, 0));
    EXPECT_EQ(p1.position, engine::Vector2(1, 2));
    EXPECT_EQ(p1.leftTangent, engine::Vector2(0, -1));
    EXPECT_EQ(p1.rightTangent, engine::Vector2(0, 1));
    EXPECT_EQ(p0.height, 0.7f);
    EXPECT_EQ(p1.height, 0.7f);
}

TEST(BandCurveTest, WithoutPathOnlyClears) {
    engine::World world;
    auto* band = world.CreateObject("Band")->AddComponent<engine::BandRenderer>();
    band->InsertPointAt(0, {});
    auto* drawer = world.CreateObject("Drawer")->AddComponent<BandCurve>();
    // levelCurve stays null here.
    drawer->band = band;
    world.Step(1.0f / 60);
    EXPECT_EQ(band->PointCount(), 0);
}

}  // namespace
}  // namespace game
