#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/merge/i_merge_animation.h"
#include "game/merge/merge_signals.h"
#include "game/merge/number_fade.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class Ball;

/// The ring union effect: the balls around the target glide into it ring by ring while it
/// pulses, a burst of particles closing each ring; after the last ring the merge happens and
/// the target flashes white once.
class BoostUnionVisual : public engine::Component, public IMergeAnimation {
public:
    engine::Template systemTemplate;  // the burst at the end of each ring
    float xOffset = 0.0125f;          // bursts appear this far right of the target
    float particleLocalScale = 1;     // uniform scale of each burst
    std::vector<engine::WeakRef<engine::ParticleSystem>> particles;  // of the last launch
    float duration = 0.35f;                                          // seconds of one ring
    float targetBaseScale = 1;  // the target's vertical scale when launched

    static constexpr float kPulse = 1.1f;

    enum class Stage { Idle, Rings, Flash, Done };
    Stage CurrentStage() const { return stage_; }

    void LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                      std::function<void()> onMergeMiddle, std::function<void()> end) override;

    void Update() override;
    void OnDestroy() override;

private:
    struct Glider {
        engine::WeakRef<Ball> ball;
        engine::Vector3 bodyAt;  // local positions to put back if cut short
        engine::Vector3 glowAt;
        NumberFade number;
    };

    void RingEnd(int ring);
    void LastRingEnd();
    void Burst();
    void Flash();
    void Finish();
    void GiveLooksBack();

    MergeSignals signals_;
    Stage stage_ = Stage::Idle;
    engine::WeakRef<Ball> target_;
    NumberFade targetNumber_;
    std::vector<Glider> gliders_;
    int rings_ = 0;
    // The last ring's pulse, then the flash: their ends move the effect on; one that died
    // with its ball ends silently, so Update moves on when it is gone.
    engine::Tween stageTween_;
};

}  // namespace game
