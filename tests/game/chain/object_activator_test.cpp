/*
 * Checks that objects with ActivateOnGameStart hide and wait until an ObjectActivator is enabled,
 * and that each is shown by that signal just once. Waiting objects connect to the static onEnable
 * signal; enabling an activator raises it, and the reveals then drop out while other listeners
 * stay.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/chain/activate_on_game_start.h"
#include "game/chain/object_activator.h"

namespace game {
namespace {

struct ObjectActivatorTest : ::testing::Test {
    engine::World world;
    // The signal is static and outlives each test's world, so it is cleared on both sides to keep
    // listeners from leaking between tests.
    void SetUp() override { ObjectActivator::onEnable.Clear(); }
    void TearDown() override { ObjectActivator::onEnable.Clear(); }
    engine::GameObject* Waiting(const char* name) {
        engine::GameObject* o = world.CreateObject(name);
        o->AddComponent<ActivateOnGameStart>();
        return o;
    }
};

TEST_F(ObjectActivatorTest, RevealsWaitingObjectsOnlyOnce) {
    engine::GameObject* score = Waiting("Score");
    engine::GameObject* queue = Waiting("Queue");
    engine::GameObject* gone = Waiting("Gone");
    // The objects are hidden and counted as waiting once this step has run.
    world.Step(1.0f / 60);
    EXPECT_FALSE(score->activeSelf());
    EXPECT_FALSE(queue->activeSelf());
    EXPECT_EQ(ObjectActivator::onEnable.Count(), 3u);

    world.Destroy(gone);
    world.Step(1.0f / 60);
    EXPECT_EQ(ObjectActivator::onEnable.Count(), 2u) << "a destroyed object stops waiting";

    // Adding the component already counts as an enable, so the objects are visible without another
    // step.
    auto* activator = world.CreateObject("Activator")->AddComponent<ObjectActivator>();
    EXPECT_TRUE(score->activeSelf());
    EXPECT_TRUE(queue->activeSelf());
    EXPECT_EQ(ObjectActivator::onEnable.Count(), 0u);

    // Hidden again (the level's end does this); a second enable shows nothing.
    score->SetActive(false);
    // An activator that is already enabled has to be turned off first for the next call to be a
    // new enable.
    activator->SetEnabled(false);
    activator->SetEnabled(true);
    world.Step(1.0f / 60);
    EXPECT_FALSE(score->activeSelf());
}

TEST_F(ObjectActivatorTest, AnEnableLeavesOtherListenersInPlace) {
    engine::GameObject* score = Waiting("Score");
    world.Step(1.0f / 60);
    int heard = 0;
    engine::Connection counter = ObjectActivator::onEnable.Connect([&] { ++heard; });
    auto* activator = world.CreateObject("Activator")->AddComponent<ObjectActivator>();
    EXPECT_TRUE(score->activeSelf());
    activator->SetEnabled(false);
    activator->SetEnabled(true);
    // One call comes from adding the activator and one from enabling it again.
    EXPECT_EQ(heard, 2) << "a listener that is not a reveal hears every enable";
    EXPECT_EQ(ObjectActivator::onEnable.ListenerCount(), 1u) << "the reveal went, once";
}

}  // namespace
}  // namespace game
