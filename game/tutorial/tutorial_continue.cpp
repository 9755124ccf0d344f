#include "game/tutorial/tutorial_continue.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/level/play_holds.h"

namespace game {

void TutorialContinue::Arm() {
    armed_ = true;
    shown_ = 0;
    waited_ = 0;
    ShowLeft();
}

void TutorialContinue::Disarm() {
    armed_ = false;
}

void TutorialContinue::Tap() {
    if (armed_ && shown_ >= minSeconds) Go();
}

void TutorialContinue::Go() {
    armed_ = false;
    onContinue.Raise();
}

void TutorialContinue::Update() {
    if (!armed_) return;
    float dt = engine::Time::unscaledDeltaTime();
    shown_ += dt;
    const auto& holds = PlayHolds::Names();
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
