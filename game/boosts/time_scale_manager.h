#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/math/animation_curve.h"

namespace game {

/// Eases the game's time scale along a curve, on real time: the curve parameter moves at 1 per
/// real second towards its target. The scale goes through the one owner of play
/// (PlayHolds::SetPlayTimeScale), so a window holding play still stops the game.
class TimeScaleManager : public engine::Component {
public:
    /// Curve parameter (0..1) to game time scale; the identity until the scene sets one.
    engine::AnimationCurve timeScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::SceneEvent<> onTimeStartChange;
    engine::SceneEvent<> onTimeEndChange;

    float CurrentValue() const { return currentValue_; }
    /// Towards the parameter 0.4 (the slowed game).
    void Pause();
    /// Towards the parameter 1 (the normal game).
    void Resume();

    void Start() override;
    void OnDestroy() override;

private:
    void ChangeTowards(float target);
    engine::Routine Change(float target);

    float currentValue_ = 1;
    engine::RoutineHandle change_ = 0;
};

}  // namespace game
