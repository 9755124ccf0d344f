#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class ParticleSystem;
class TextRenderer;
}  // namespace engine

namespace game {

/// One pooled "+N" pop-up: it appears at `startPoint`, rises, brightens and fades out, then
/// deactivates itself, which hands it back to its pool.
class ScoreAnimation : public engine::Component {
public:
    engine::Vector2 startPoint;                   // where it appears
    engine::WeakRef<engine::TextRenderer> score;  // the "+N" label
    engine::WeakRef<engine::ParticleSystem> particle;

    static constexpr float kRise = 1;            // world units over kMoveSeconds
    static constexpr float kMoveSeconds = 0.6f;  // rise and grow
    static constexpr float kStartScale = 0.1f;
    static constexpr float kEndScale = 0.12f;
    static constexpr float kFadeSpeed = 2.5f;  // half-opacity per second
    static constexpr float kFadeStart = 0.1f;  // opacity starts at twice this
    /// Merged colours darker than this (luma, 0..1) get the light rim.
    static constexpr float kDarkLuma = 0.4f;
    static constexpr engine::Color kLightRim{1, 1, 1, 0.9f};
    static constexpr engine::Color kDarkRim{0, 0, 0, 0.7f};

    /// Plays this pop-up in `color` with the text "+count".
    void Launch(engine::Color color, std::int32_t count);
    /// The label's opacity now (rises to 1, then falls to 0).
    float Alpha() const { return 2 * fade_; }

    void Update() override;

private:
    void Move();
    void FadeStep();

    enum class Fade { Idle, Rising, Falling };
    // The rise and the fade run frame by frame here rather than as tweens and a routine: a
    // pooled pop-up then allocates nothing when it plays again.
    Fade phase_ = Fade::Idle;
    float fade_ = 0;
    float moved_ = 0;  // seconds of game time since the launch
};

}  // namespace game
