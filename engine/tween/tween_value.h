#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// A tweened value of up to four floats: a number, a Vector2, a Vector3 or a Color all travel
/// through the tween core in this one shape, so the core needs no templates.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue From(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue From(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue From(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue From(Color c) { return {{c.r, c.g, c.b, c.a}}; }

    template <class T>
    T As() const;
};

template <>
inline float TweenValue::As<float>() const {
    return v[0];
}
template <>
inline Vector2 TweenValue::As<Vector2>() const {
    return {v[0], v[1]};
}
template <>
inline Vector3 TweenValue::As<Vector3>() const {
    return {v[0], v[1], v[2]};
}
template <>
inline Color TweenValue::As<Color>() const {
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
