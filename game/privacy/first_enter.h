#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

/// The very first entry: the start screen stays invisible behind the privacy dialog, and the
/// first game starts by itself once the policy is accepted.
class FirstEnter : public engine::Component {
public:
    engine::WeakRef<engine::CanvasGroup> startScreen;
    engine::WeakRef<engine::Button> playBtn;

    void Start() override;
    /// On the first entry only: marks it done and presses Play.
    void ActionAfterApplyPolicy();
};

}  // namespace game
