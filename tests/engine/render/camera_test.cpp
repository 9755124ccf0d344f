/*
 * Checks how an orthographic Camera maps between screen pixels and world units, what it reports as
 * visible, and which camera counts as main. The screen size is static state shared between tests,
 * so the fixture sets 540 x 960 before each test and again after it. Tests then change the
 * camera's transform, size or enabled state and compare the results.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

struct CameraTest : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::SetSize(540, 960);
        camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CameraTest, ScreenCornersMapToThePortraitField) {
    // The 9 x 16 field centred on the origin; screen y runs down.
    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    for (const Case& c : {Case{{0, 0}, {-4.5f, 8}}, Case{{540, 960}, {4.5f, -8}},
                          Case{{270, 480}, {0, 0}}, Case{{540, 0}, {4.5f, 8}}}) {
        // The 16 units of height cover 960 pixels, so one unit is 60 pixels: x = 540 gives (540 -
        // 270) / 60 = 4.5.
        ExpectNear(camera->ScreenToWorldPoint(c.screen).XY(), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f);
    }
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, RoundTripFollowsPositionAndSize) {
    camera->transform().localPosition = {2, -3, -10};
    camera->orthographicSize = 5;
    // The last point lies off the screen, so the mapping must not clamp to its edges.
    for (Vector2 s : {Vector2{0, 0}, Vector2{123.5f, 777}, Vector2{540, 960}, Vector2{-20, 1000}}) {
        Vector3 w = camera->ScreenToWorldPoint(s);
        // The point lands on the z = 0 plane although the camera sits at z = -10.
        EXPECT_EQ(w.z, 0);
        ExpectNear(camera->WorldToScreenPoint(w), s, 1e-3f);
    }
    ExpectNear(camera->ScreenToWorldPoint({270, 480}).XY(), {2, -3});
    // Half the view height is the orthographic size.
    EXPECT_NEAR(camera->ScreenToWorldPoint({270, 0}).y, 2, 1e-4f);
}

TEST_F(CameraTest, ViewBoundsAndVisibility) {
    Bounds2D view = camera->ViewBounds();
    ExpectNear(view.min, {-4.5f, -8});
    ExpectNear(view.max, {4.5f, 8});
    EXPECT_TRUE(camera->IsVisible({{4.4f, 7.9f}, {5, 9}}));  // straddles a corner
    EXPECT_FALSE(camera->IsVisible({{4.6f, 0}, {6, 1}}));
    EXPECT_FALSE(camera->IsVisible({{0, -9}, {1, -8.1f}}));
    Screen::SetSize(960, 960);  // a square screen widens the view
    // Height stays fixed and width follows the aspect: 8 * 960 / 960 is 8, up from 4.5.
    EXPECT_NEAR(camera->ViewBounds().max.x, 8, 1e-4f);
}

TEST_F(CameraTest, ZeroSizeDoesNotDivideByZero) {
    camera->orthographicSize = 0;
    Vector2 s = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraOfTheCurrentWorld) {
    EXPECT_EQ(Camera::main(), camera);
    auto* second = world.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Here the object is deactivated while its camera component stays enabled; either state rules
    // a camera out.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    world.Destroy(&camera->gameObject());
    // A frame runs after Destroy, so the check below sees the world once the first camera's object
    // is gone.
    world.Step(1.0f / 60);
    second->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), second);
    {
        World other;  // current while it lives; its cameras are its own
        EXPECT_EQ(Camera::main(), nullptr);
        // MainIn takes the world as an argument, so it still finds this camera while another world
        // is current.
        EXPECT_EQ(Camera::MainIn(world), second);
    }
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine
