#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Shows and hides a panel by its group's opacity, on real time. A hidden panel takes no taps
/// and, unless `withoutDeactivating`, is switched off once it has faded.
class Fader : public engine::Component {
public:
    float duration = 0.2f;
    engine::WeakRef<engine::CanvasGroup> group;
    bool withoutDeactivating = false;

    void Hide();
    void HideImmediate();
    void Appear();
    void AppearImmediate();
    /// Fades the opacity only: to 0 for true, to 1 for false.
    void Fade(bool hide);
};

}  // namespace game
