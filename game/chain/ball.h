#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/vector2.h"

namespace engine {
class BezierCurve;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameConfig;
class LinkObjectWithPoint;

/// One numbered ball: loaded in the shooter, flying, or riding the chain path at a progress.
/// Its picture (body, glow, icon, number) is a separate object that follows it smoothly.
class Ball : public engine::Component {
public:
    const GameConfig* Config = nullptr;
    engine::WeakRef<engine::TextRenderer> Text;        // the number
    engine::WeakRef<engine::SpriteRenderer> Renderer;  // the body
    engine::WeakRef<engine::SpriteRenderer> Icon;      // the boost icon
    engine::WeakRef<engine::SpriteRenderer> Glow;
    engine::Vector2 Direction;  // movement along the path over the last 0.02 of progress
    bool inMerge = false;
    bool blockMovement = false;  // progress still changes but the object stays
    float CachedBallDelay = 0;
    /// Raised with every value assigned, before clamping (the boost parameters listen).
    engine::SceneEvent<std::int32_t> onValueSetted;
    /// Raised when the ball enters a merge.
    engine::SceneEvent<> OnBeforeMerge;
    /// The chain's global speed coefficient, copied in by the chain owner.
    float allBallsSpeed = 1;
    /// Cleared for a ball given its value before it starts (a scripted insertion), so that
    /// it does not take one from a queue.
    bool takesFirstValue = true;

    engine::BezierCurve* BezierCurve() const { return bezierCurve_.Get(); }
    void SetBezierCurve(engine::BezierCurve* curve);
    bool IsMoving() const { return isMoving_; }
    void SetIsMoving(bool v) { isMoving_ = v; }
    bool IsAttachedtoPlayer() const { return isAttachedToPlayer_; }
    void SetIsAttachedtoPlayer(bool v) { isAttachedToPlayer_ = v; }
    bool IsBoost() const { return isBoost_; }
    void SetIsBoost(bool v) { isBoost_ = v; }

    std::int32_t CurrentValue() const { return currentValue_; }
    /// Raises onValueSetted with v, stores it clamped to >= 0, writes number and colours.
    void SetCurrentValue(std::int32_t v);
    float CurrentProgress() const { return currentProgress_; }
    /// Clamps to [0, 1] and places the ball; a ball pushed back past the start leaves the
    /// chain, and reaching exactly 1 tells the chain owner.
    void SetCurrentProgress(float p);

    engine::SpriteRenderer* BallRenderer() const { return Renderer.Get(); }
    engine::Transform* BallText() const;
    engine::TextRenderer* BallVisualText() const { return Text.Get(); }
    engine::SpriteRenderer* BallVisualIcon() const { return Icon.Get(); }

    static std::string FormatNumber(std::string s);

    /// Re-applies the value and shrinks the number to 0.4 (after a revive).
    void Restore();
    /// Destroys the whole ball through its picture follower, if it has one.
    void ForceDestroy();
    /// The picture sticks to the ball (while it flies).
    void SetZeroElastic();
    /// The picture follows with the smoothing it had before SetZeroElastic.
    void SetDefaultElastic();
    void SetRendererOrder(int order);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyValue();
    LinkObjectWithPoint* Follower() const;

    engine::WeakRef<engine::BezierCurve> bezierCurve_;
    bool everOnPath_ = false;
    bool isMoving_ = false;
    bool isAttachedToPlayer_ = false;
    bool isBoost_ = false;
    std::int32_t currentValue_ = 0;
    float currentProgress_ = 0;
};

}  // namespace game
