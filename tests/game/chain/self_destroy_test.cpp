/*
 * Checks that the object carrying a particle system is destroyed once the system's duration has
 * passed in game time. The tests build their objects, step frames of 1/60 s and ask weak
 * references, which turn false when the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/chain/self_destroy.h"

namespace game {
namespace {

struct SelfDestroyTest : ::testing::Test {
    engine::World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(SelfDestroyTest, DestroysTheSystemsObjectAfterItsDurationOfGameTime) {
    world.BeginBuild();
    auto* obj = world.CreateObject("Burst");
    obj->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
    obj->AddComponent<SelfDestroy>();
    world.EndBuild();
    engine::WeakRef<engine::GameObject> ref(obj);

    // Game time stopped: the wait does not run.
    world.time().timeScale = 0;
    Frames(60);
    ASSERT_TRUE(ref);
    world.time().timeScale = 1;
    Frames(29);  // started in the first of the 60 frames; 29 more is just short of 0.5 s
    EXPECT_TRUE(ref);
    // Together with the 29 frames before, these make 31, or 0.517 s; one frame beyond the exact 30
    // leaves room for float rounding.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SelfDestroyTest, ASystemElsewhereGoesWithItsOwnObjectAndNoSystemMeansNothing) {
    world.BeginBuild();
    auto* root = world.CreateObject("Effect");
    auto* child = world.CreateObject("Sparks", &root->transform());
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.1f;
    root->AddComponent<SelfDestroy>()->system.Reset(ps);
    auto* lonely = world.CreateObject("No System");
    lonely->AddComponent<SelfDestroy>();
    world.EndBuild();
    engine::WeakRef<engine::GameObject> rootRef(root), childRef(child), lonelyRef(lonely);
    // Ten frames are 0.167 s, past the 0.1 s duration. Only the object of the system goes; the
    // root that holds the component stays.
    Frames(10);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(lonelyRef);
}

}  // namespace
}  // namespace game
