#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
}

namespace game {

/// Scrolls the dash pattern of the aim trace along its lines, on game time (it stands still
/// while play is paused).
///
/// The segments copy the template line's look; the offset goes to the template and to every
/// line renderer below this object, so that segments made later start in step.
class TraceMaterial : public engine::Component {
public:
    /// Texture lengths scrolled per second of game time.
    static constexpr float kSpeed = 1.5f;

    engine::WeakRef<engine::LineRenderer> trace;  // the template line (the material)
    float time = 0;

    void Update() override;
};

}  // namespace game
