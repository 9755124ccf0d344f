/*
 * Forwards the object's pointer presses to `onDown` and `onUp`, passing its own rectangle. Start
 * hooks the trigger and OnDestroy unhooks it, while Construct supplies the listeners. The events
 * are read when a press arrives, so Construct may run before or after Start.
 */
#include "game/ui/widgets/button_animation.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ButtonAnimation::Construct(const AnimationParameters& p,
                                std::function<void(engine::RectTransform*)> up,
                                std::function<void(engine::RectTransform*)> down) {
    parameters = p;
    if (up) onUp.AddListener(std::move(up));
    if (down) onDown.AddListener(std::move(down));
}

void ButtonAnimation::Start() {
    auto* trigger = gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject().AddComponent<engine::EventTrigger>();
    down_ = trigger->onPointerDown.Connect([this](const engine::PointerEventData&) {
        onDown.Raise(gameObject().GetComponent<engine::RectTransform>());
    });
    up_ = trigger->onPointerUp.Connect([this](const engine::PointerEventData&) {
        onUp.Raise(gameObject().GetComponent<engine::RectTransform>());
    });
}

// Both handlers capture a bare `this`, so they must be disconnected before the component is gone.
void ButtonAnimation::OnDestroy() {
    down_.Disconnect();
    up_.Disconnect();
}

}  // namespace game
