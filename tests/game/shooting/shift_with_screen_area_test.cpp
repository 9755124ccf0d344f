/*
 * Drives the camera shift through its static event: a raise places the camera above its base
 * position by the band converted to world units, and destroying the object takes its listener off
 * the event.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/shooting/shift_with_screen_area.h"

namespace game {
namespace {

TEST(ShiftWithScreenAreaTest, RaisesTheCameraByTheUnsafeBandFromItsBasePosition) {
    engine::Screen::SetSize(540, 960);
    engine::World world;
    engine::GameObject* o = world.CreateObject("Main Camera");
    o->transform().localPosition = {0, 1, -10};
    auto* cam = o->AddComponent<engine::Camera>();
    // This is half the view height, so 16 units cover 960 px and a band of 30 px raises y from 1
    // to 1.5.
    cam->orthographicSize = 8;
    auto* shift = o->AddComponent<ShiftWithScreenArea>();
    shift->camera.Reset(cam);
    world.Step(1.0f / 60);

    ShiftWithScreenArea::OnSafeAreaChanged.Raise(60);  // 60 px of 960: one world unit
    EXPECT_FLOAT_EQ(o->transform().Position().y, 2);
    EXPECT_FLOAT_EQ(o->transform().Position().z, -10);
    ShiftWithScreenArea::OnSafeAreaChanged.Raise(30);  // from the base again, not stacked
    EXPECT_FLOAT_EQ(o->transform().Position().y, 1.5f);
    // Moving the camera by hand exposes a needless update, which would put y back to 1.5.
    o->transform().localPosition = {0, 7, -10};
    ShiftWithScreenArea::OnSafeAreaChanged.Raise(30);  // the same height: nothing to do
    EXPECT_FLOAT_EQ(o->transform().Position().y, 7);

    world.Destroy(o);
    world.Step(1.0f / 60);
    EXPECT_EQ(ShiftWithScreenArea::OnSafeAreaChanged.Count(), 0u) << "unsubscribed";
}

}  // namespace
}  // namespace game
