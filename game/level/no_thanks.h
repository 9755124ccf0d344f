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
    /// The wait and the fade count game time; true counts real time instead, for a button in
    /// a window that has stopped game time.
    bool realTime = false;

    /// Starts the delayed fade.
    void Start() override;

private:
    void MakeClickable();
};

}  // namespace game
