/*
 * Checks when coroutines started on a component resume and what stops them. Runner logs each step
 * with the current frame number, and the tests move the world by fixed steps, so the expected
 * frames are exact. A routine runs up to its first wait inside StartRoutine, and world.Step
 * resumes it afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records which frame each step of a routine ran in.
class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Stamps the entry with the frame it ran in, as in "next@2".
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    Routine Frames() {
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await EndOfFrame{};
        Note("end");
    }
    Routine Seconds(float s, bool real) {
        if (real) {
            co_await WaitRealSeconds{s};
        } else {
            co_await WaitSeconds{s};
        }
        Note("done");
    }
    // The condition reads the flag anew when it is checked, so a test can set it between frames.
    Routine Until() {
        co_await WaitUntil{[this] { return flag; }};
        Note("flag");
    }
    Routine Child() {
        Note("child");
        co_await NextFrame{};
        Note("child done");
    }
    // Goes on once the child has finished, in the same frame.
    Routine Parent() {
        co_await WaitRoutine{Child()};
        Note("parent");
    }
    // Has no end of its own, so only a stop from outside ends it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Runner* runner = nullptr;
    void SetUp() override { runner = world.CreateObject("r")->AddComponent<Runner>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
};

TEST_F(RoutineTest, RunsAtOnceThenNextFrameThenEndOfFrame) {
    Frames(1);
    runner->StartRoutine(runner->Frames());  // between frames 1 and 2
    Frames(2);
    // "begin" ran inside StartRoutine, when frame 1 was the latest. Both waits then end within
    // frame 2, since the end of a frame comes after its routines have resumed.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@1", "next@2", "end@2"}));
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    runner->StartRoutine(runner->Seconds(0.5f, false));
    auto* other = world.CreateObject("o")->AddComponent<Runner>();
    other->StartRoutine(other->Seconds(0.5f, true));
    // Stops game time only. Half a second is 30 frames, so the real wait ends in frame 30. The
    // game wait starts counting when the scale returns after frame 60 and ends in frame 90; the
    // 31st frame is slack.
    world.time().timeScale = 0;
    Frames(60);
    EXPECT_TRUE(runner->log.empty()) << "game time is frozen";
    ASSERT_EQ(other->log.size(), 1u);
    EXPECT_EQ(other->log[0], "done@30");
    world.time().timeScale = 1;
    Frames(31);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"done@90"}));
}

TEST_F(RoutineTest, ConditionAndChildRoutines) {
    runner->StartRoutine(runner->Until());
    Frames(3);
    EXPECT_TRUE(runner->log.empty());
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag@4"}));
    runner->log.clear();
    runner->StartRoutine(runner->Parent());
    Frames(1);
    // The child starts with its parent, before frame 5 begins, and so still logs frame 4.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child@4", "child done@5", "parent@5"}));
}

TEST_F(RoutineTest, StopsWhenObjectIsDeactivatedOrDestroyedOrStopped) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    Frames(2);
    EXPECT_EQ(runner->log.size(), 2u);
    // Off and on again with no frame between, so it is the switch itself that stops the routine.
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(runner->log.size(), 2u) << "deactivation stops routines for good";
    EXPECT_FALSE(world.Routines().IsRunning(h));

    h = runner->StartRoutine(runner->Forever());
    EXPECT_TRUE(world.Routines().IsRunning(h));
    runner->StopRoutine(h);
    Frames(1);
    // Still the two ticks from the start of the test: the stopped routine added none.
    EXPECT_EQ(runner->log.size(), 2u);

    runner->StartRoutine(runner->Forever());
    world.Destroy(&runner->gameObject());
    Frames(1);  // the last tick of this frame runs, then the object goes
    EXPECT_EQ(world.Routines().Count(), 0u);
    Frames(2);  // and nothing touches the freed component (ASan watches)
}

}  // namespace
}  // namespace engine
