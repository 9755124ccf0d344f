#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/animation_curve.h"
#include "engine/render/sprite.h"

namespace game {

class TimerVisual;

/// On a boost ball: when the ball is used, a timer rises from its picture and counts the
/// boost's seconds down while it fades out. Runs on game time; once per ball.
class BoostTimerVisual : public engine::Component {
public:
    engine::Template timerVisualTemplate;  // makes an object with a TimerVisual
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float moveDistance = 1;  // world units it rises over the boost's duration
    float targetScale = 0.6f;
    engine::Sprite icon;

    void SetIcon(const engine::Sprite& sprite) { icon = sprite; }
    /// The boost's duration in seconds; 0 shows no timer.
    void SetTime(float timeLeft) { duration_ = timeLeft; }
    /// Shows the timer, once, unless the duration is 0.
    void Launch();

    TimerVisual* Visual() const { return visual_.Get(); }
    bool WasLaunched() const { return wasLaunched_; }

private:
    engine::WeakRef<TimerVisual> visual_;
    float duration_ = 0;
    bool wasLaunched_ = false;
};

}  // namespace game
