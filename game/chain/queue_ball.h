#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class BezierCurve;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameConfig;
class LinkObjectWithPoint;

/// A ball shown on a queue way: the same picture and value rules as a chain ball, placed
/// on the queue way's small path by its progress. It never moves by itself; the queue way
/// shifts it.
class QueueBall : public engine::Component {
public:
    const GameConfig* Config = nullptr;
    engine::WeakRef<engine::TextRenderer> Text;        // the number
    engine::WeakRef<engine::SpriteRenderer> Renderer;  // the body
    engine::WeakRef<engine::SpriteRenderer> Glow;
    float CachedBallDelay = 0;  // the picture's smoothing while it is held at zero
    /// Raised with every value assigned, before clamping.
    engine::SceneEvent<std::int32_t> onValueSetted;

    /// The queue way's path, or null before the queue way places the ball.
    engine::BezierCurve* BezierCurve() const { return bezierCurve_.Get(); }
    void SetBezierCurve(engine::BezierCurve* curve);
    bool IsBoost() const { return isBoost_; }
    void SetIsBoost(bool v) { isBoost_ = v; }

    std::int32_t CurrentValue() const { return currentValue_; }
    /// Raises onValueSetted with v, stores it clamped to >= 0, writes number and colours.
    void SetCurrentValue(std::int32_t v);
    float CurrentProgress() const { return currentProgress_; }
    /// Stores p clamped to [0, 1] and places the ball on its path (skipped without one).
    void SetCurrentProgress(float p);
    /// Moves the ball along its path by `delta` of progress.
    void Shift(float delta);

    engine::SpriteRenderer* BallRenderer() const { return Renderer.Get(); }
    engine::Transform* BallText() const;

    static std::string FormatNumber(std::string s);

    /// Destroys the whole ball through its picture follower, if it has one.
    void ForceDestroy();
    /// The picture sticks to the ball.
    void SetZeroElastic();
    /// The picture follows with the smoothing it had before SetZeroElastic.
    void SetDefaultElastic();
    void SetRendererOrder(int order);

    void OnDestroy() override;

private:
    void ApplyValue();
    LinkObjectWithPoint* Follower() const;

    engine::WeakRef<engine::BezierCurve> bezierCurve_;
    bool everOnPath_ = false;
    bool isBoost_ = false;
    std::int32_t currentValue_ = 0;
    float currentProgress_ = 0;
};

}  // namespace game
