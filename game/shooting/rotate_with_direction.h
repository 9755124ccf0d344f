#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

/// Keeps its object upright (its up axis on the camera's) while a parent turns, such as a
/// label on the turning launcher.
class RotateWithDirection : public engine::Component {
public:
    engine::WeakRef<engine::Camera> Cam;  // the main camera, taken at start

    void Start() override;
    void Update() override;

private:
    void Align();
};

}  // namespace game
