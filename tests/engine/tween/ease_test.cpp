/*
 * Tests easing curves on three sides: every ease runs from exactly 0 to exactly 1 and clamps time
 * outside that range, chosen eases give known values in between, and names turn back into the ease
 * they came from.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Relies on InOutBounce being the last enumerator and the values running from 0 without gaps; an
// ease added after it would escape the loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        std::string name(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0), 0) << name;
        EXPECT_EQ(EvaluateEase(e, 1), 1) << name;
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0) << name << " clamps below";
        EXPECT_EQ(EvaluateEase(e, 2), 1) << name << " clamps above";
        // Near the ends the shapes are continuous (no jump onto the pinned end values); the circ
        // shapes are the steepest there.
        EXPECT_NEAR(EvaluateEase(e, 0.9999f), 1, 0.02f) << name;
        EXPECT_NEAR(EvaluateEase(e, 0.0001f), 0, 0.02f) << name;
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InCirc at 0.6 is 1 -
    // sqrt(1 - 0.36) = 0.2. Back and elastic shapes leave the range 0 to 1 on the way, hence
    // -0.0876975 and 1.015625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},         {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, ParsesNamesFromData) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
    }
    EXPECT_EQ(ParseEase("OutCubic"), Ease::OutCubic);
    // Case does not matter, but the rest must match in full: a trailing space or an empty name
    // gives nullopt.
    EXPECT_EQ(ParseEase("outelastic"), Ease::OutElastic);
    EXPECT_EQ(ParseEase("Flash"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
    EXPECT_EQ(ParseEase("OutCubic "), std::nullopt);
}

}  // namespace
}  // namespace engine
