#include "game/boosts/time_scale_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/level/play_holds.h"

namespace game {

namespace {
constexpr float kPausedValue = 0.4f;

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::numeric_limits<float>::epsilon() * 8;
}
}  // namespace

void TimeScaleManager::Start() {
    currentValue_ = 1;
}

void TimeScaleManager::Pause() {
    ChangeTowards(kPausedValue);
}

void TimeScaleManager::Resume() {
    ChangeTowards(1);
}

void TimeScaleManager::ChangeTowards(float target) {
    // A change cut off by a new one ends without onTimeEndChange.
    if (change_) StopRoutine(change_);
    change_ = 0;
    onTimeStartChange.Invoke();
    change_ = StartRoutine(Change(target));
}

engine::Routine TimeScaleManager::Change(float target) {
    for (;;) {
        co_await engine::EndOfFrame{};
        if (Approximately(currentValue_, target)) {
            change_ = 0;
            onTimeEndChange.Invoke();
            co_return;
        }
        float step = engine::Time::unscaledDeltaTime();
        if (target < currentValue_) {
            currentValue_ = engine::Mathf::Clamp(currentValue_ - step, target, 1.0f);
        } else {
            currentValue_ = engine::Mathf::Clamp(currentValue_ + step, 0.0f, target);
        }
        PlayHolds::SetPlayTimeScale(timeScaleCurve.Evaluate(currentValue_));
    }
}

void TimeScaleManager::OnDestroy() {
    // The eased scale outlives the scene in the owner of play; a dead manager gives it back.
    if (currentValue_ != 1 || change_) PlayHolds::SetPlayTimeScale(1);
}

}  // namespace game
