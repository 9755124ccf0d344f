/*
 * Runs the same check on the ads and the analytics Singleton base: the first instance survives
 * scene loads, and a later one is destroyed together with its object.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/ads_singleton.h"
#include "services/quorvel_analytics/analytics_singleton.h"

namespace {

// The two package copies keep the instance private; the rule is seen through the world.
class LimitationsHandler : public quorvel::ads::Singleton<LimitationsHandler> {};
class SessionHandler : public quorvel::analytics::Singleton<SessionHandler> {};

template <class T>
struct PackageSingletonTest : ::testing::Test {};
using Handlers = ::testing::Types<LimitationsHandler, SessionHandler>;
TYPED_TEST_SUITE(PackageSingletonTest, Handlers);

TYPED_TEST(PackageSingletonTest, FirstSurvivesSceneLoadsAndASecondDestroysItsObject) {
    engine::World world;
    world.RegisterScene("level", [](engine::World& w) {
        w.CreateObject("Handler")->template AddComponent<TypeParam>();
    });
    world.LoadScene("level");
    auto all = world.FindObjectsOfType<TypeParam>(true);
    ASSERT_EQ(all.size(), 1u);
    engine::WeakRef<TypeParam> first(all[0]);

    // Loading again creates a second handler beside the surviving one; the step lets its
    // destruction finish before anything is counted.
    world.LoadScene("level");
    world.Step(1.0f / 60.0f);
    all = world.FindObjectsOfType<TypeParam>(true);
    ASSERT_EQ(all.size(), 1u);
    // Comparing with the weak reference shows that the original survived, not a replacement, and
    // the object count shows that no empty object stayed behind.
    EXPECT_EQ(all[0], first.Get());
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace
