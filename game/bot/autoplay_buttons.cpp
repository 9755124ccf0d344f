#include "game/bot/autoplay_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::Button* AutoplayButtons::Choose() const {
    engine::EventSystem* events = engine::EventSystem::Find(gameObject().world());
    if (!events) return nullptr;
    std::vector<engine::Button*> buttons = events->ClickableButtons();
    for (const std::string& name : preference) {
        for (engine::Button* b : buttons) {
            if (b->gameObject().name == name) return b;
        }
    }
    return nullptr;
}

void AutoplayButtons::Update() {
    engine::Input& input = gameObject().world().input();
    if (releasing_) {
        input.PointerUp(at_);
        releasing_ = false;
        ++taps_;
        seen_.Reset(nullptr);
        seenFor_ = 0;
        return;
    }
    engine::Button* button = Choose();
    if (button != seen_.Get()) {
        seen_.Reset(button);
        seenFor_ = 0;
        return;
    }
    if (!button || input.pointerHeld()) return;
    seenFor_ += engine::Time::unscaledDeltaTime();
    if (seenFor_ < waitSeconds) return;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    at_ = rect->ScreenCenter();
    input.PointerDown(at_);
    releasing_ = true;
}

}  // namespace game
