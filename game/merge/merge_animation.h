#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/merge/i_merge_animation.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Ball;

/// One group ball as the first stage sees it.
struct Components_Step_1 {
    engine::WeakRef<engine::SpriteRenderer> Renderer;  // the body
    engine::WeakRef<engine::GameObject> Text;          // the number's object (its transform)
};

/// The glow line of the second stage.
struct Components_Step_2_3 {
    engine::WeakRef<engine::LineRenderer> Line;
};

/// The result ball as the last stage sees it.
struct Components_Step_4 {
    engine::WeakRef<engine::SpriteRenderer> Renderer;  // the body
    engine::WeakRef<engine::GameObject> Text;          // the number's object (its transform)
    engine::Color OriginalColor = engine::Color::Clear();
    float OriginalScaleX = 0;
};

/// The staged merge effect: the group flashes white and loses its numbers, a glow line joins
/// the group and shrinks into its last ball on real time, then the result ball comes back
/// with a burst of glow in its new colour and its new number. The middle of the merge is the
/// moment the line has shrunk.
class MergeAnimation : public engine::Component, public IMergeAnimation {
public:
    std::vector<Components_Step_1> evolvedBalls;
    Components_Step_4 res;
    /// The burst played on the result ball; it removes itself (the effect does not own it).
    engine::Template glow;
    /// Picture of the glow line; empty fills it with plain colour.
    engine::Sprite defaultLine;
    float timeMultiplyer = 1;    // scales the durations of the first and last stage
    float shiftInOneSpeed = 16;  // line lengths per second of real time
    Components_Step_2_3 line;
    engine::WeakRef<engine::ParticleSystem> system;  // the running burst
    float OriginalScaleX = 0;               // horizontal scale of the numbers before the effect
    std::function<void()> onFirstPartEnd;   // the glow line has shrunk
    std::function<void()> onSecondPartEnd;  // the result ball has fully reappeared

    static constexpr float kFlashSeconds = 0.2f;    // first stage, times timeMultiplyer
    static constexpr float kReturnSeconds = 0.15f;  // last stage, times timeMultiplyer
    static constexpr float kLineWidth = 0.35f;
    static constexpr int kLineCapVertices = 10;
    static constexpr int kLineOrder = 3;

    void LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                      std::function<void()> onMergeMiddle, std::function<void()> end) override;
    /// Stops whatever runs here and starts the first stage on `merged`; `middlePart` is raised
    /// when the line has shrunk and `endPart` right after it.
    void MergeStart(const std::vector<Ball*>& merged, std::function<void()> middlePart,
                    std::function<void()> endPart);
    /// The first stage again on the current balls, without callbacks.
    void Merge();
    /// Takes `result` (may be gone) as the result ball and starts the last stage.
    void MergeEnd(Ball* result);
    void ReturnToDefault() {}

    void Update() override;
    void OnDestroy() override;

private:
    enum class Stage { Idle, Flash, Line, Return, Done };

    void Step_1();
    void Step_2();
    void Step_3();
    engine::Routine ShiftInOne();
    void FinishSecondPart();
    void DestroyLine();
    engine::Transform* TextOf(const engine::WeakRef<engine::GameObject>& text) const;

    Stage stage_ = Stage::Idle;
    std::function<void()> middlePart_;
    std::function<void()> endPart_;
    std::function<void()> end_;
    std::vector<engine::WeakRef<Ball>> group_;  // put back to rest if cut short
    bool bodiesHidden_ = false;
    // The tween whose end moves the stage on; a tween whose target died ends silently, so
    // Update moves on when it is gone.
    engine::Tween stageTween_;
};

}  // namespace game
