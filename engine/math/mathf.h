/*
 * Scalar helpers for angles, clamping, interpolation and tolerant comparison, plus damped
 * smoothing for floats and vectors. The smoothing keeps its state in the caller's velocity, which
 * must be carried from one step to the next.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/vector3.h"

namespace engine::Mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

constexpr float Clamp(float v, float lo, float hi) {
    // NaN fails both comparisons and comes back as NaN.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative, 0.001 at a magnitude of 1000, with a floor of 1e-7 for values
    // near zero.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}

/// Critically damped smoothing towards target; velocity is the caller's state.
/// A smoothTime of 0 lands on the target at once.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    if (smoothTime <= 0 || deltaTime <= 0) {
        if (smoothTime <= 0) {
            velocity = 0;
            return target;
        }
        // There is no time to advance by, so velocity stays as it was.
        return current;
    }
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Do not overshoot.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                          float deltaTime) {
    // The axes are smoothed separately, so one may reach the target before another.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace engine::Mathf
