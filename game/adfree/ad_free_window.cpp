/*
 * Carries one pending end action from opening or closing a window to ActionCallback, which runs it
 * at most once. A later Open or Close replaces the action still kept. Keep must run before Wire,
 * which copies the stored references into the button.
 */
#include "game/adfree/ad_free_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/adfree/press_animation.h"
#include "game/audio/sound_connector.h"
#include "game/ui/tween_base.h"

namespace game {

void AdFreeWindow::Open(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
    Window::Open();
}

void AdFreeWindow::Close(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
    if (!IsOpen()) {
        gameObject().SetActive(false);
        ActionCallback();
        return;
    }
    Window::Close();
}

void AdFreeWindow::ActionCallback() {
    // Moved out first: the action may open or close this window again.
    auto action = std::move(_onEnd);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _onEnd = nullptr;
    if (action) action();
}

void AdFreeWindow::Keep(SoundConnector* soundConnector, TweenBase* tweenBase) {
    _soundConnector.Reset(soundConnector);
    _tweenBase.Reset(tweenBase);
}

void AdFreeWindow::Wire(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    auto* press = button->gameObject().GetComponent<PressAnimation>();
    if (!press) press = button->gameObject().AddComponent<PressAnimation>();
    press->tweenBase = _tweenBase;
    // Wiring a button again replaces its handler, so one click never runs two actions.
    button->onClick.RemoveAllListeners();
    engine::WeakRef<SoundConnector> sound = _soundConnector;
    button->onClick.Connect(this, [action = std::move(action), sound] {
        if (action) action();
        if (SoundConnector* s = sound.Get()) s->PlayClick();
    });
}

}  // namespace game
