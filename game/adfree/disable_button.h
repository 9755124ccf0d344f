#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/animation_parameters.h"

namespace engine {
class Button;
}

namespace game {

class SoundConnector;
class TweenBase;

/// The small start-screen button that reopens the offer while the reward is not running.
class DisableButton : public engine::Component {
public:
    AnimationParameters parameters;
    engine::WeakRef<engine::Button> DisableWindowButton;

    /// A click runs `onClick`, then plays the click sound.
    void Construct(SoundConnector* soundConnector, TweenBase* tweenBase,
                   std::function<void()> onClick);

private:
    engine::WeakRef<SoundConnector> _soundConnector;
    engine::WeakRef<TweenBase> _tweenBase;
};

}  // namespace game
