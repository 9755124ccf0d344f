#pragma once

#include <vector>

namespace engine {

/// One key of an AnimationCurve: a value at a time and the slopes either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving from the previous key, value units per time unit
    float outTangent = 0;  // slope leaving towards the next key
};

/// A curve through keys, cubic Hermite between neighbouring keys and flat (clamped to the first
/// or last key's value) outside them. An infinite tangent makes its segment a step that holds
/// the left key's value. Used for width and fade curves, time-scale curves and tween easing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; a later key with the time of an earlier one is dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// S-shaped from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// Value at `time`. An empty curve gives 0.
    float Evaluate(float time) const;

    /// Inserts a key keeping the keys sorted by time; returns its index, or -1 when a key
    /// already sits at that time (the curve is left as it was).
    int AddKey(Keyframe key);
    int AddKey(float time, float value, float inTangent = 0, float outTangent = 0) {
        return AddKey(Keyframe{time, value, inTangent, outTangent});
    }
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const {
        return keys_.at(static_cast<std::size_t>(index));
    }

private:
    std::vector<Keyframe> keys_;  // sorted by time, times distinct
};

}  // namespace engine
