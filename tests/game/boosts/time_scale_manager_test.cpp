#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/boosts/time_scale_manager.h"
#include "game/level/play_holds.h"

namespace game {
namespace {

struct TimeScaleManagerTest : ::testing::Test {
    engine::World world;
    TimeScaleManager* manager = nullptr;
    std::vector<const char*> events;

    void SetUp() override {
        PlayHolds::ReleaseAll();
        manager = world.CreateObject("Time Scale")->AddComponent<TimeScaleManager>();
        manager->timeScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
        manager->onTimeStartChange.AddListener([this] { events.push_back("start"); });
        manager->onTimeEndChange.AddListener([this] { events.push_back("end"); });
        world.Step(1.0f / 60.0f);
    }
    void TearDown() override { PlayHolds::ReleaseAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(TimeScaleManagerTest, ResumeAtOneEndsInTheSameFrame) {
    manager->Resume();
    EXPECT_EQ(events, (std::vector<const char*>{"start"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<const char*>{"start", "end"}));
}

TEST_F(TimeScaleManagerTest, EasesOnRealTimeThroughTheOwnerOfPlay) {
    manager->Pause();
    Frames(18);  // 0.3 s
    EXPECT_NEAR(manager->CurrentValue(), 0.7f, 1e-4f);
    EXPECT_NEAR(world.time().timeScale, 0.35f, 1e-4f) << "the curve's value at 0.7";
    // A window holds play: the game stands, but the easing goes on in real time.
    PlayHolds::Hold("Pause Window");
    Frames(30);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_NEAR(manager->CurrentValue(), 0.4f, 1e-4f);
    EXPECT_EQ(events, (std::vector<const char*>{"start", "end"}));
    PlayHolds::Release("Pause Window");
    EXPECT_NEAR(world.time().timeScale, 0.2f, 1e-4f);

    // A change cut off by another ends without its end event.
    events.clear();
    manager->Resume();
    Frames(6);
    manager->Pause();
    Frames(12);
    EXPECT_EQ(events, (std::vector<const char*>{"start", "start", "end"}));

    // The eased scale outlives the scene in the owner of play: a dead manager gives it back.
    world.Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_EQ(PlayHolds::PlayTimeScale(), 1.0f);
}

}  // namespace
}  // namespace game
