#include "game/bot/autoplay_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/autoplay_bot.h"
#include "game/level/game_manager.h"

namespace game {

engine::Button* AutoplayButtons::Choose() {
    ++scans_;
    sinceScan_ = 0;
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

bool AutoplayButtons::MayHaveChanged() {
    float dt = engine::Time::unscaledDeltaTime();
    bool held = GameManager::IsGameStopped || gameObject().world().time().timeScale == 0;
    bool changed = !looked_ || held != wasHeld_;
    wasHeld_ = held;
    looked_ = true;
    sinceScan_ += dt;
    if (changed) return true;
    if (seen_.Get()) {
        // A button waits out its time: nothing new to see before the tap.
        if (seenFor_ + dt < waitSeconds) {
            seenFor_ += dt;
            return false;
        }
        return true;
    }
    return sinceScan_ >= (held ? heldRescanSeconds : rescanSeconds);
}

void AutoplayButtons::Update() {
    if (!MayHaveChanged()) return;
    engine::Button* button = Choose();
    // The aiming hand rests while a window waits for a tap.
    if (auto* aiming = gameObject().world().FindObjectOfType<AutoplayBot>(true)) {
        if (aiming->enabled() == (button != nullptr)) aiming->SetEnabled(button == nullptr);
    }
    if (button != seen_.Get()) {
        seen_.Reset(button);
        seenFor_ = 0;
        return;
    }
    if (!button) return;
    seenFor_ += engine::Time::unscaledDeltaTime();
    if (seenFor_ < waitSeconds) return;
    engine::Input& input = gameObject().world().input();
    if (input.pointerHeld()) {
        // The aiming hand was caught mid-shot when the window came up: lift it first.
        input.PointerUp(input.pointerPosition());
        return;
    }
    // A tap at the button's centre through the event system, whatever the update order of
    // this frame (pointer writes made after the event system has read the frame would be
    // lost).
    engine::EventSystem* events = engine::EventSystem::Find(gameObject().world());
    if (events && events->Click(button->gameObject())) ++taps_;
    seen_.Reset(nullptr);
    seenFor_ = 0;
}

}  // namespace game
