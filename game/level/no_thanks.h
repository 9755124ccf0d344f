#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

/// Lets a decline button appear late: it fades in after a while and only then takes clicks,
/// so the offer beside it gets a fair look first.
class NoThanks : public engine::Component {
public:
    engine::WeakRef<engine::Button> btn;         // made interactable once the fade is done
    engine::WeakRef<engine::CanvasGroup> group;  // its alpha is faded to 1
    float appearTime = 1.5f;                     // seconds before the fade starts

    /// Starts the delayed fade. The wait and the fade follow the tween library's default time
    /// mode (game time unless the scene switches the default to real time).
    void Start() override;

private:
    void MakeClickable();
};

}  // namespace game
