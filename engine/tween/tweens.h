#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;
class SpriteRenderer;
class TextRenderer;
class Transform;
class TweenManager;

/// Making tweens in the current world (World::Current().Tweens()).
///
/// Every builder returns a handle for fluent settings (see TweenBuilder):
///   Tweens::DoScale(transform, {0.8f, 0.8f, 1}, 0.2f).SetEase(Ease::OutCubic).OnComplete(f);
/// Defaults: ease OutQuad (TweenManager::defaultEase), game time, one loop, no delay. The start
/// value is read when the tween starts (after its delay), not when it is made.
///
/// Shortcuts set their target (the transform's game object, or the renderer), so they end
/// silently when it is destroyed and KillTweensOf finds them. With To(), call SetTarget or
/// SetLink on the objects the getter and setter touch. Anchored positions of UI rectangles
/// and other two-number properties go through the Vector2 To().
/// Rotations are degrees about the view axis, tweened as plain numbers (no wrap-around).
class Tweens {
public:
    static TweenManager& Manager();

    // Any value, through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration);
    /// A number from `from` to `to`, handed to `onValue` on every advance.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    /// Runs `callback` after `delay` seconds (a tween without a value: kill it to cancel).
    static Tween DelayedCall(float delay, std::function<void()> callback);
    static Sequence NewSequence();

    // Transform (world position, local position, local scale, rotation).
    static Tween DoMove(Transform& t, Vector3 position, float duration);
    static Tween DoMoveX(Transform& t, float x, float duration);
    static Tween DoMoveY(Transform& t, float y, float duration);
    static Tween DoLocalMove(Transform& t, Vector3 position, float duration);
    static Tween DoLocalMoveX(Transform& t, float x, float duration);
    static Tween DoLocalMoveY(Transform& t, float y, float duration);
    static Tween DoScale(Transform& t, Vector3 scale, float duration);
    /// Uniform scale (all three axes).
    static Tween DoScale(Transform& t, float scale, float duration);
    static Tween DoScaleX(Transform& t, float x, float duration);
    static Tween DoScaleY(Transform& t, float y, float duration);
    /// World rotation in degrees.
    static Tween DoRotate(Transform& t, float degrees, float duration);
    static Tween DoLocalRotate(Transform& t, float degrees, float duration);

    // Renderer colour and opacity (alpha only).
    static Tween DoColor(SpriteRenderer& r, Color color, float duration);
    static Tween DoFade(SpriteRenderer& r, float alpha, float duration);
    static Tween DoColor(TextRenderer& r, Color color, float duration);
    static Tween DoFade(TextRenderer& r, float alpha, float duration);

    /// See TweenManager::KillTweensOf; a transform's tweens have its game object as target.
    static int KillTweensOf(Object& target, bool complete = false);
    static int KillTweensOf(Transform& target, bool complete = false);
    static bool IsTweening(Object& target);
    static bool IsTweening(Transform& target);
};

}  // namespace engine
