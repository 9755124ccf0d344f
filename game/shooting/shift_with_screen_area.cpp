/*
 * Raises the camera by a pixel height published through a static notification, measuring from the
 * position saved at start so that successive heights do not add up.
 */
#include "game/shooting/shift_with_screen_area.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

engine::Notification<float> ShiftWithScreenArea::OnSafeAreaChanged;

void ShiftWithScreenArea::Start() {
    if (!camera.Get()) camera.Reset(gameObject().GetComponent<engine::Camera>());
    if (engine::Camera* cam = camera.Get()) basePosition = cam->transform().Position();
    OnSafeAreaChanged.Connect(this, &ShiftWithScreenArea::Shift);
}

void ShiftWithScreenArea::Shift(float val) {
    if (val == safeHeight) return;
    engine::Camera* cam = camera.Get();
    int height = engine::Screen::height();
    // Returning before safeHeight is stored lets the same height be applied by a later call.
    if (!cam || height <= 0) return;
    // Size 5 on 1000 pixels gives 0.01 units per pixel.
    float unitsPerPixel = 2 * cam->orthographicSize / static_cast<float>(height);
    cam->transform().SetPosition(basePosition + engine::Vector3{0, unitsPerPixel * val, 0});
    safeHeight = val;
}

}  // namespace game
