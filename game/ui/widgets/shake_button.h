#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

/// Draws the eye to a button: every `timeDelay` seconds its scale is punched up by `strenght`
/// and shakes back to rest over `timeAnimation` with `vibrato` swings, never below its rest
/// size; forever, on real time.
class ShakeButton : public engine::Component {
public:
    float timeAnimation = 0.5f;
    float strenght = 0.15f;
    int vibrato = 6;
    float timeDelay = 2.0f;

    void Start() override;
    void OnDestroy() override;

    /// The scale factor `t` (0..1) of the way through one punch.
    static float Punch(float t, float strenght, int vibrato);

private:
    engine::TweenHandle sequence_;
};

}  // namespace game
