#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

/// An idle breathing of a button while it is enabled: after 0.1 s it scales to `minScale`
/// and back, forever, on real time.
class ButtonScale : public engine::Component {
public:
    float minScale = 0.9f;
    float duration = 0.4f;  // seconds of one way

    void OnEnable() override;
    void OnDisable() override;
    /// Stops the breathing and puts the scale back to 1.
    void Stop();

private:
    engine::TweenHandle tween_;
};

}  // namespace game
