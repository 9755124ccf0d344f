#include "game/shooting/shooter_input.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

bool ShooterInput::UiTakesPointer(engine::World& world) {
    // Found, not made: a scene without UI has no event system and nothing takes the pointer.
    auto* events = world.FindObjectOfType<engine::EventSystem>(true);
    return events && events->PointerConsumedThisFrame();
}

void ShooterInput::LateUpdate() {
    PlayerControlAndShooting* target = shooter.Get();
    engine::World& w = gameObject().world();
    const engine::Input& input = w.input();
    if (!target) return;
    if (input.pointerPressedThisFrame() && !UiTakesPointer(w)) {
        gesture_ = true;
        last_ = input.pointerPosition();
        target->OnPress();
    } else if (gesture_ && input.pointerHeld() && !(input.pointerPosition() == last_)) {
        last_ = input.pointerPosition();
        target->HoldAndMove();
    }
    if (gesture_ && input.pointerReleasedThisFrame()) {
        gesture_ = false;
        target->Pull();
    } else if (gesture_ && !input.pointerHeld()) {
        // The release went by unseen (the surface was off): the gesture is over.
        gesture_ = false;
    }
}

void ShooterInput::OnDisable() {
    gesture_ = false;
}

}  // namespace game
