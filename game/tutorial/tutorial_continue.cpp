/*
 * Runs two clocks in unscaled time while armed: one opens the button to taps, the other ends the
 * wait. Arm zeroes both and Update advances them. A tap that counts and a wait that runs out both
 * lead to Go.
 */
#include "game/tutorial/tutorial_continue.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/play_holds.h"

namespace game {

void TutorialContinue::Arm() {
    armed_ = true;
    shown_ = 0;
    waited_ = 0;
    ShowLeft();
    Interactable(minSeconds <= 0);
}

void TutorialContinue::Disarm() {
    armed_ = false;
    Interactable(false);
}

void TutorialContinue::Interactable(bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

void TutorialContinue::Tap() {
    if (armed_ && shown_ >= minSeconds) Go();
}

void TutorialContinue::Go() {
    // Disarming comes first, so a handler of onContinue that arms the card again is not undone.
    Disarm();
    onContinue.Raise();
}

void TutorialContinue::Update() {
    if (!armed_) return;
    float dt = engine::Time::unscaledDeltaTime();
    shown_ += dt;
    if (shown_ >= minSeconds) Interactable(true);
    const auto& holds = PlayHolds::Names();
    // Only waited_ stops while covered; shown_ runs on.
    bool covered = !holdName.empty() && !holds.empty() && holds.back() != holdName &&
                   PlayHolds::IsHeld(holdName);
    if (!covered) waited_ += dt;
    ShowLeft();
    if (autoSeconds > 0 && waited_ >= autoSeconds) Go();
}

void TutorialContinue::ShowLeft() {
    engine::Image* b = bar.Get();
    if (!b) return;
    b->fillAmount = autoSeconds > 0 ? std::clamp(1 - waited_ / autoSeconds, 0.0f, 1.0f) : 1.0f;
}

}  // namespace game
