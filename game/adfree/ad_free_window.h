#pragma once

#include <functional>

#include "engine/core/object.h"
#include "game/ui/animation_parameters.h"
#include "game/ui/window.h"

namespace engine {
class Button;
}

namespace game {

class SoundConnector;
class TweenBase;

/// What the offer and the congratulation windows share: opening and closing with an end
/// action kept for the end of the closing (the scene calls ActionCallback there), the click
/// sound and the press animation of their buttons.
class AdFreeWindow : public Window {
public:
    AnimationParameters parameters;

    using Window::Close;
    using Window::Open;
    /// Keeps `onEnd` and shows the window (holding play while it is up).
    virtual void Open(std::function<void()> onEnd);
    /// Keeps `onEnd` and hides the window; a window not open runs it at once.
    void Close(std::function<void()> onEnd);
    /// Runs the kept end action, if any.
    void ActionCallback();

protected:
    /// Gives `button` the press animation; a click runs `action`, then the click sound.
    void Wire(engine::Button* button, std::function<void()> action);
    void Keep(SoundConnector* soundConnector, TweenBase* tweenBase);

    std::function<void()> _onEnd;
    engine::WeakRef<SoundConnector> _soundConnector;
    engine::WeakRef<TweenBase> _tweenBase;
};

}  // namespace game
