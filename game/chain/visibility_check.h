#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Removes a ball whose body has left the camera's view (a fired ball flying off is a miss).
class VisibilityCheck : public engine::Component {
public:
    engine::WeakRef<engine::SpriteRenderer> Renderer;
    engine::WeakRef<engine::Camera> Cam;  // the main camera, taken at start

    void Start() override;
    void Update() override;
};

}  // namespace game
