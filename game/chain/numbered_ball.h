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

/// What a chain ball and a queue ball share: the value with its number and colours, the
/// path it sits on, the picture follower's smoothing, and the miss a ball reports when it
/// goes without ever having had a path.
class NumberedBall : public engine::Component {
public:
    const GameConfig* Config = nullptr;
    engine::WeakRef<engine::TextRenderer> Text;        // the number
    engine::WeakRef<engine::SpriteRenderer> Renderer;  // the body
    engine::WeakRef<engine::SpriteRenderer> Glow;
    float CachedBallDelay = 0;  // the picture's smoothing while it is held at zero
    /// Raised with every value assigned, before clamping (the boost parameters listen).
    engine::SceneEvent<std::int32_t> onValueSetted;

    /// The path the ball sits on, or null while it has none.
    engine::BezierCurve* BezierCurve() const { return bezierCurve_.Get(); }
    void SetBezierCurve(engine::BezierCurve* curve);
    /// The stored value is below 2: 1 the merge boost, 0 a boost of another kind.
    bool IsBoost() const { return isBoost_; }
    void SetIsBoost(bool v) { isBoost_ = v; }

    std::int32_t CurrentValue() const { return currentValue_; }
    /// Raises onValueSetted with v, stores it clamped to >= 0, writes number and colours.
    void SetCurrentValue(std::int32_t v);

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

    /// A ball that never had a path (loaded, flying) was missed: the shooter hears it.
    void OnDestroy() override;

protected:
    /// Writes the number and colours of the stored value.
    void ApplyValue();
    LinkObjectWithPoint* Follower() const;

    engine::WeakRef<engine::BezierCurve> bezierCurve_;
    std::int32_t currentValue_ = 0;
    float currentProgress_ = 0;

private:
    bool everOnPath_ = false;
    bool isBoost_ = false;
};

}  // namespace game
