#pragma once

namespace engine {

/// Placeholder until the tween library lands: owns and advances every live tween.
class TweenManager {
public:
    /// Advances tweens by scaled or unscaled time, as each tween asks.
    void Update(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    void KillAll() {}
};

}  // namespace engine
