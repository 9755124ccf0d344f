/*
 * Checks the queue that carries work from other threads to the main loop, where a dispatcher
 * object runs one task per world frame in the order added. A dispatcher is created in a world,
 * launched, given tasks directly or through its queue handle, and then driven by stepping frames.
 * The tests also cover what ends a queue, namely destroying or detaching the dispatcher, and the
 * banner variant that keeps a single live object.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/main_thread_dispatcher.h"
#include "services/quorvel_ads/singleton_thread_dispatcher.h"

namespace quorvel::ads {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DispatcherTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> ran;

    // The frame number is read when the task runs, not when it is queued, so each entry tells in
    // which frame the work was done.
    std::function<void()> Note(const std::string& what) {
        return [this, what] {
            ran.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    std::string Frame(int offset) const {
        return std::to_string(engine::Time::frameCount() + offset);
    }
};

TEST_F(DispatcherTest, OneTaskPerFrameInOrderFromTheNextFrame) {
    auto* dispatcher = MainThreadDispatcher::Create(world, "I Dispatcher");
    dispatcher->Launch();
    dispatcher->AddTask(Note("first"));
    dispatcher->AddTask(nullptr);  // an empty task takes its frame and is skipped
    dispatcher->AddTask(Note("second"));
    // Both expected numbers are taken before stepping, because Frame counts from the current
    // frame. From frame N, first runs in N+1, the empty task uses N+2 and second runs in N+3.
    const std::string next = Frame(1);
    const std::string third = Frame(3);
    Frames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@" + next, "second@" + third}));
}

// A task may destroy the dispatcher it runs on: it still finishes its own body, but the task
// queued behind it is dropped.
TEST_F(DispatcherTest, ATaskThatDestroysItsDispatcherEndsItsQueue) {
    auto* dispatcher = MainThreadDispatcher::Create(world, "R Dispatcher");
    engine::WeakRef<MainThreadDispatcher> alive(dispatcher);
    dispatcher->Launch();
    dispatcher->AddTask([this, dispatcher] {
        world.Destroy(&dispatcher->gameObject());
        ran.push_back("after destroy");
    });
    dispatcher->AddTask(Note("dropped"));
    Frames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"after destroy"}));
    EXPECT_FALSE(alive);
    EXPECT_EQ(world.Find("R Dispatcher"), nullptr);
}

TEST_F(DispatcherTest, DetachDropsQueuedTasksAtOnce) {
    auto* dispatcher = MainThreadDispatcher::Create(world, "P Dispatcher");
    dispatcher->Launch();
    // Taken before Detach so that a task can be added afterwards, as a late network callback would
    // do. The add must be harmless and the task must not run.
    auto queue = dispatcher->Queue();
    dispatcher->AddTask(Note("dropped"));
    dispatcher->Detach();
    queue->Add(Note("late"));  // a network thread may still hold the queue
    Frames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(world.Find("P Dispatcher"), nullptr);
}

TEST_F(DispatcherTest, TasksFromAnotherThreadRunOnTheMainLoopInOrder) {
    auto* dispatcher = MainThreadDispatcher::Create(world, "I Dispatcher");
    dispatcher->Launch();
    const auto mainThread = std::this_thread::get_id();
    constexpr int kTasks = 200;
    std::vector<int> order;
    // Atomic because it would be written from another thread in exactly the case the test looks
    // for.
    std::atomic<bool> wrongThread{false};
    auto queue = dispatcher->Queue();
    std::thread network([&] {
        for (int i = 0; i < kTasks; ++i) {
            queue->Add([&, i] {
                if (std::this_thread::get_id() != mainThread) wrongThread = true;
                order.push_back(i);
            });
        }
    });
    // Frames go on while the thread adds; the cap only stops a broken loop from hanging.
    for (int f = 0; f < 1000000 && order.size() < kTasks; ++f)
        world.Step(kFrame);
    // A std::thread that is still joinable when destroyed ends the process, so the join comes
    // before any ASSERT that could leave the test.
    network.join();
    // Spare frames let a task that was run twice show up, since the size must be exactly 200.
    Frames(2);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(wrongThread);
}

TEST_F(DispatcherTest, BannerPaidDispatcherKeepsOneLiveObject) {
    auto* first = SingletonThreadDispatcher::Create(world);
    first->Launch();
    auto* second = SingletonThreadDispatcher::Create(world);
    second->Launch();  // the copy is on its way out: no loop
    // Goes to the copy, which has no loop, so only the first object's task may appear in ran.
    second->AddTask(Note("copy"));
    first->AddTask(Note("first"));
    Frames(2);
    EXPECT_EQ(world.FindObjectsOfType<SingletonThreadDispatcher>(true).size(), 1u);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].substr(0, 6), "first@");

    // Detaching the live object frees its place, so the next one created is no longer a copy and
    // its task runs.
    first->Detach();
    Frames(1);
    auto* next = SingletonThreadDispatcher::Create(world);
    next->Launch();
    next->AddTask(Note("next"));
    Frames(2);
    EXPECT_EQ(world.FindObjectsOfType<SingletonThreadDispatcher>(true).size(), 1u);
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace quorvel::ads
