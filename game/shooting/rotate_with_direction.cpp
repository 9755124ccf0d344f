#include "game/shooting/rotate_with_direction.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void RotateWithDirection::Start() {
    Cam.Reset(engine::Camera::MainIn(gameObject().world()));
    Align();
}

void RotateWithDirection::Update() {
    Align();
}

void RotateWithDirection::Align() {
    // The camera's up axis is its rotation's; a flat world turns about the view axis only.
    engine::Camera* cam = Cam.Get();
    transform().SetRotation(cam ? cam->transform().Rotation() : 0.0f);
}

}  // namespace game
