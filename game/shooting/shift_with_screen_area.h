#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace game {

/// Moves the camera up by the unsafe band at the screen's top (a notch), so the field is not
/// hidden under it.
class ShiftWithScreenArea : public engine::Component {
public:
    /// Where the height of the unsafe band at the top, in screen pixels, is published.
    static engine::Notification<float> OnSafeAreaChanged;

    engine::WeakRef<engine::Camera> camera;
    engine::Vector3 basePosition;  // the camera's position at start
    float safeHeight = 0;          // the last height applied

    /// Puts the camera back at its base and raises it by `val` pixels in world units.
    void Shift(float val);

    void Start() override;
};

}  // namespace game
