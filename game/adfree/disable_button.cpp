/*
 * Wires the start-screen button: it adds a press animation when the object lacks one and replaces
 * the earlier click listeners, so a repeated Construct does not stack clicks.
 */
#include "game/adfree/disable_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/adfree/press_animation.h"
#include "game/audio/sound_connector.h"
#include "game/ui/tween_base.h"

namespace game {

void DisableButton::Construct(SoundConnector* soundConnector, TweenBase* tweenBase,
                              std::function<void()> onClick) {
    _soundConnector.Reset(soundConnector);
    _tweenBase.Reset(tweenBase);
    engine::Button* button = DisableWindowButton.Get();
    if (!button) return;
    auto* press = button->gameObject().GetComponent<PressAnimation>();
    if (!press) press = button->gameObject().AddComponent<PressAnimation>();
    press->tweenBase = _tweenBase;
    button->onClick.RemoveAllListeners();
    // The lambda keeps a weak reference of its own, so the sound is skipped when the connector has
    // gone.
    engine::WeakRef<SoundConnector> sound = _soundConnector;
    button->onClick.Connect(this, [onClick = std::move(onClick), sound] {
        if (onClick) onClick();
        if (SoundConnector* s = sound.Get()) s->PlayClick();
    });
}

}  // namespace game
