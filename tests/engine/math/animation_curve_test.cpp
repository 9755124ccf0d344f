/*
 * Pins down how a keyed curve stores its keys and reads values between, at and beyond them. Keys
 * are written as time, value, incoming tangent and outgoing tangent. Evaluation clamps to the end
 * keys and otherwise blends by cubic Hermite, with an infinite tangent turning the segment into a
 * step.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, KeysStaySortedAndDistinct) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(3), 0) << "an empty curve reads 0";
    // AddKey returns the index where the key lands: time 1 goes to 0, time 0 is then put before it
    // at 0, and 0.5 between them at 1.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 5), 0);
    EXPECT_EQ(c.AddKey(0.5f, 7), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1) << "a second key at the same time is refused";
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0);
    EXPECT_EQ(c[1].value, 7);
    EXPECT_EQ(c[2].time, 1);
    c.RemoveKey(1);
    c.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurveTest, ClampsOutsideItsKeys) {
    AnimationCurve one;
    one.AddKey(2, 4);
    EXPECT_EQ(one.Evaluate(-5), 4);
    EXPECT_EQ(one.Evaluate(9), 4);

    AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_EQ(c.Evaluate(0), 2);
    EXPECT_EQ(c.Evaluate(1), 2);
    EXPECT_EQ(c.Evaluate(3), 6);
    EXPECT_EQ(c.Evaluate(100), 6);
}

TEST(AnimationCurveTest, HermiteFollowsTangents) {
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
    };
    // EaseInOut(0, 0, 2, 10) at 0.5 has s = 0.25, so 10 * (3 * 0.0625 - 2 * 0.015625) = 1.5625. In
    // the steep case the tangent adds 4 * 0.125 = 0.5 to the midpoint 0.5.
    const Case cases[] = {
        {AnimationCurve::Linear(1, 2, 3, 6), 2.0f, 4.0f},
        {AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3.0f},
        // Flat tangents: smoothstep, 3s^2 - 2s^3.
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0, 0, 2, 10), 0.5f, 1.5625f},
        {AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
        // Steep outgoing tangent bulges above the straight line.
        {AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}}), 0.5f, 1.0f},
        // Keys given out of order still form the curve.
        {AnimationCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.3f, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c({{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 0, 0, 0}});
    // The step lasts right up to the next key, and exactly at time 1 that key's own value applies.
    EXPECT_EQ(c.Evaluate(0.99f), 1);
    EXPECT_EQ(c.Evaluate(1), 5);
    EXPECT_NEAR(c.Evaluate(1.5f), 2.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
