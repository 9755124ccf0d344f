#pragma once

#include <functional>

#include "engine/tween/sequence.h"
#include "game/boosts/boost.h"

namespace game {

/// The one algorithm of the slow-down, stop and roll-back boosts: ease the chain's speed
/// coefficient from normal to `targetSpeed` over `switchDuration`, hold it for `actionTime`,
/// ease it back, then report the end. Runs on game time, so a window holding play freezes it.
/// The coefficient returns to normal whenever the sequence goes: at its end, killed early, or
/// with the boost (a scene unloaded mid-boost).
class SpeedBoost : public Boost {
public:
    float targetSpeed = 1;     // the chain's speed coefficient while the boost holds
    float actionTime = 0;      // seconds at targetSpeed; the duration the ball shows
    float switchDuration = 0;  // seconds of each of the two transitions

    void Launch(std::function<void()> launchEnd) override;
    using Boost::Launch;
    float GetDuration() override { return actionTime; }
    /// Whether the sequence is running.
    bool IsRunning() const { return sequence_.IsActive(); }

    void OnDestroy() override;

private:
    void RestoreSpeed();

    engine::Sequence sequence_;
};

}  // namespace game
