#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/scene_event.h"
#include "game/ui/animation_parameters.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Turns pointer presses on its object into press and release events carrying its own
/// rectangle, for TweenBase's ButtonDown and ButtonUp.
class ButtonAnimation : public engine::Component {
public:
    AnimationParameters parameters;
    engine::SceneEvent<engine::RectTransform*> onUp;
    engine::SceneEvent<engine::RectTransform*> onDown;

    /// Sets the parameters and adds the two listeners (either may be empty).
    void Construct(const AnimationParameters& p, std::function<void(engine::RectTransform*)> up,
                   std::function<void(engine::RectTransform*)> down);

    /// Adds the pointer triggers to its object.
    void Start() override;
    /// Takes the triggers away again.
    void OnDestroy() override;

private:
    engine::Connection down_;
    engine::Connection up_;
};

}  // namespace game
