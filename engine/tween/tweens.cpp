/*
 * Builds tweens in the current world's manager by turning typed getters and setters into callables
 * over TweenValue, the one shape the tween core handles. To and Value accept std::function and
 * keep empty ones empty, while the object shortcuts capture a raw pointer and rely on the target
 * they set to end the tween with its object. Both paths meet in TweenManager::Create, which
 * receives the component count, the end value and the duration. Nothing is stored here: lifetime,
 * timing and callbacks belong to the manager. The kill and query calls translate a transform to
 * its game object, matching the target its shortcuts use.
 */
#include "engine/tween/tweens.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_value.h"

namespace engine {

namespace {

// How many floats of a TweenValue belong to T. The count must agree with what TweenValue::From
// fills and As reads for the same type, so a new value type needs a specialization in both places.
template <class T>
constexpr int kComponents = 0;
template <>
constexpr int kComponents<float> = 1;
template <>
constexpr int kComponents<Vector2> = 2;
template <>
constexpr int kComponents<Vector3> = 3;
// Alpha counts as the fourth component, so a colour tween changes opacity as well.
template <>
constexpr int kComponents<Color> = 4;

// Wraps a typed getter and setter into the core's value shape. Small callables (the shortcuts'
// pointer captures) stay inside std::function's own storage.
template <class T, class Get, class Set>
Tween Make(Get get, Set set, T end, float duration) {
    // The T(...) conversion lets T pick the From overload, whatever the getter returns, so the
    // value is packed the way As<T> unpacks it in the setter.
    std::function<TweenValue()> g = [get = std::move(get)] { return TweenValue::From(T(get())); };
    std::function<void(const TweenValue&)> s = [set = std::move(set)](const TweenValue& v) {
        set(v.As<T>());
    };
    return Tweens::Manager().Create(kComponents<T>, std::move(g), std::move(s),
                                    TweenValue::From(end), duration);
}

// Like Make, but for callables that may be empty.
template <class T>
Tween MakeFromFunctions(std::function<T()> getter, std::function<void(T)> setter, T end,
                        float duration) {
    std::function<TweenValue()> g;
    // An empty getter must stay an empty g: wrapped in a lambda it would look callable to the core
    // and throw std::bad_function_call when called. The setter follows the same rule.
    if (getter) g = [get = std::move(getter)] { return TweenValue::From(get()); };
    std::function<void(const TweenValue&)> s;
    if (setter) s = [set = std::move(setter)](const TweenValue& v) { set(v.As<T>()); };
    return Tweens::Manager().Create(kComponents<T>, std::move(g), std::move(s),
                                    TweenValue::From(end), duration);
}

// Shortcut tweens capture the raw object: the target check runs before every access.
template <class T, class Get, class Set>
Tween On(Object& target, Get get, Set set, T end, float duration) {
    // The target is set before the handle is returned, so the tween cannot advance without the
    // check that protects the captured pointer.
    return Make<T>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

}  // namespace

// Looks the world up on each call, so a tween belongs to the world that is current when it is
// made.
TweenManager& Tweens::Manager() {
    return World::Current().Tweens();
}

// The four overloads differ just in T, which fixes the component count and the packing.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return MakeFromFunctions<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                 Vector2 endValue, float duration) {
    return MakeFromFunctions<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 endValue, float duration) {
    return MakeFromFunctions<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                 float duration) {
    return MakeFromFunctions<Color>(std::move(getter), std::move(setter), endValue, duration);
}

// The start is a captured constant rather than a property read later, so a delay does not change
// it. From 10 to 20 over 2 seconds with Ease::Linear, onValue gets 15 after 1 second.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeFromFunctions<float>([from] { return from; }, std::move(onValue), to, duration);
}

// With no components and zero duration the delay is the whole length: a delay of 1.5 gives 1.5 + 0
// * 1 = 1.5 seconds. No target is set, so KillTweensOf cannot find it unless the caller adds one
// to the returned handle.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    return Manager()
        .Create(0, {}, {}, TweenValue{}, 0)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    return Manager().CreateSequence();
}

// The lambdas hold the transform, but the target is its game object, so this relies on the
// transform living as long as that object.
Tween Tweens::DoMove(Transform& t, Vector3 position, float duration) {
    return On<Vector3>(
        t.gameObject(), [tr = &t] { return tr->Position(); },
        [tr = &t](Vector3 v) { tr->SetPosition(v); }, position, duration);
}
Tween Tweens::DoMoveX(Transform& t, float x, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->Position().x; },
        [tr = &t](float v) {
            // Reads the position afresh on each advance and replaces x alone, so a DoMoveY running
            // alongside, or game code moving y and z, is not overwritten.
            Vector3 pos = tr->Position();
            pos.x = v;
            tr->SetPosition(pos);
        },
        x, duration);
}
Tween Tweens::DoMoveY(Transform& t, float y, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->Position().y; },
        [tr = &t](float v) {
            // Keeps the x and z of this moment, not those from the start of the tween.
            Vector3 pos = tr->Position();
            pos.y = v;
            tr->SetPosition(pos);
        },
        y, duration);
}
Tween Tweens::DoLocalMove(Transform& t, Vector3 position, float duration) {
    return On<Vector3>(
        t.gameObject(), [tr = &t] { return tr->localPosition; },
        [tr = &t](Vector3 v) { tr->localPosition = v; }, position, duration);
}
// Writes a single field, so it can run together with DoLocalMoveY on the same transform.
Tween Tweens::DoLocalMoveX(Transform& t, float x, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->localPosition.x; },
        [tr = &t](float v) { tr->localPosition.x = v; }, x, duration);
}
Tween Tweens::DoLocalMoveY(Transform& t, float y, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->localPosition.y; },
        [tr = &t](float v) { tr->localPosition.y = v; }, y, duration);
}
Tween Tweens::DoScale(Transform& t, Vector3 scale, float duration) {
    return On<Vector3>(
        t.gameObject(), [tr = &t] { return tr->localScale; },
        [tr = &t](Vector3 s) { tr->localScale = s; }, scale, duration);
}
// The axes start from their own values and become equal at the end: from {1, 2, 1} to 2 with
// Ease::Linear, the halfway scale is {1.5, 2, 1.5}.
Tween Tweens::DoScale(Transform& t, float scale, float duration) {
    return DoScale(t, Vector3{scale, scale, scale}, duration);
}
Tween Tweens::DoScaleX(Transform& t, float x, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->localScale.x; },
        [tr = &t](float v) { tr->localScale.x = v; }, x, duration);
}
Tween Tweens::DoScaleY(Transform& t, float y, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->localScale.y; },
        [tr = &t](float v) { tr->localScale.y = v; }, y, duration);
}
// If Rotation() reads 350 at the start, an end of 10 turns back through 180 instead of going
// forward 20 degrees; pass 370 for the short way.
Tween Tweens::DoRotate(Transform& t, float degrees, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->Rotation(); },
        [tr = &t](float v) { tr->SetRotation(v); }, degrees, duration);
}
Tween Tweens::DoLocalRotate(Transform& t, float degrees, float duration) {
    return On<float>(
        t.gameObject(), [tr = &t] { return tr->localRotation; },
        [tr = &t](float v) { tr->localRotation = v; }, degrees, duration);
}

// The target is the renderer, not its game object, so KillTweensOf on the transform leaves this
// tween running.
Tween Tweens::DoColor(SpriteRenderer& r, Color color, float duration) {
    return On<Color>(
        r, [rend = &r] { return rend->color; }, [rend = &r](Color c) { rend->color = c; }, color,
        duration);
}
// Leaves red, green and blue alone. A DoColor on the same renderer writes alpha too, so while both
// run the later write in a frame wins.
Tween Tweens::DoFade(SpriteRenderer& r, float alpha, float duration) {
    return On<float>(
        r, [rend = &r] { return rend->color.a; }, [rend = &r](float a) { rend->color.a = a; },
        alpha, duration);
}
Tween Tweens::DoColor(TextRenderer& r, Color color, float duration) {
    return On<Color>(
        r, [rend = &r] { return rend->color; }, [rend = &r](Color c) { rend->color = c; }, color,
        duration);
}
Tween Tweens::DoFade(TextRenderer& r, float alpha, float duration) {
    return On<float>(
        r, [rend = &r] { return rend->color.a; }, [rend = &r](float a) { rend->color.a = a; },
        alpha, duration);
}

int Tweens::KillTweensOf(Object& target, bool complete) {
    return Manager().KillTweensOf(target, complete);
}
int Tweens::KillTweensOf(Transform& target, bool complete) {
    // Transform shortcuts register the game object, so that is what has to be matched. Renderer
    // tweens need a call with the renderer itself.
    return Manager().KillTweensOf(target.gameObject(), complete);
}
bool Tweens::IsTweening(Object& target) {
    return Manager().IsTweening(target);
}
// Answers for the whole game object: a running DoScale makes this true even when nothing moves the
// transform.
bool Tweens::IsTweening(Transform& target) {
    return Manager().IsTweening(target.gameObject());
}

}  // namespace engine
