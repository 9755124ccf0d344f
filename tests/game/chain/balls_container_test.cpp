/*
 * Checks the queues that supply ball values ahead of use. Init draws ballsQueueCount values from
 * the generator; Grab then gives out the front one and draws one more, so the length stays the
 * same. FieldQueue and PlayerQueue differ in which generator method they ask. MakeQueue wires a
 * queue to the counting generator and logs its events as text, so that their order can be
 * compared.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/chain/ball.h"
#include "game/chain/balls_container.h"
#include "game/chain/field_queue.h"
#include "game/chain/player_queue.h"
#include "game/level/i_ball_value_getter.h"

namespace game {
namespace {

// Hands out 2, 4, 8, ... and counts the requests of each side.
struct FakeGenerator : IBallValueGetter {
    int fieldCalls = 0;
    int shootCalls = 0;
    // Shared by both sides, so the values show the order of requests across queues.
    std::int32_t next = 2;
    std::int32_t GetFieldBallValue() override {
        ++fieldCalls;
        return Next();
    }
    std::int32_t GetShootBallValue() override {
        ++shootCalls;
        return Next();
    }
    std::int32_t Next() {
        std::int32_t v = next;
        next *= 2;
        return v;
    }
};

struct BallsContainerTest : ::testing::Test {
    engine::World world;
    FakeGenerator generator;
    // Holds "+" and the value for an enqueue, "-" for a dequeue, and "peek" and the value for
    // lastPeekDigit.
    std::vector<std::string> events;

    template <class Queue>
    Queue* MakeQueue(std::int32_t count) {
        auto* q = world.CreateObject("Queue")->AddComponent<Queue>();
        q->levelTarget = &generator;
        q->ballsQueueCount = count;
        q->onEnqueue.AddListener(
            [this](std::int32_t v) { events.push_back("+" + std::to_string(v)); });
        q->onDequeue.AddListener([this] { events.push_back("-"); });
        q->lastPeekDigit.AddListener(
            [this](std::int32_t v) { events.push_back("peek" + std::to_string(v)); });
        return q;
    }
};

TEST_F(BallsContainerTest, InitFillsAheadAndGrabRefillsOnePerValue) {
    FieldQueue* q = MakeQueue<FieldQueue>(3);
    q->Init();
    EXPECT_EQ(generator.fieldCalls, 3);
    EXPECT_EQ(generator.shootCalls, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"+2", "+4", "+8"}));
    EXPECT_EQ(q->GetFirstInQueue(), 2);
    EXPECT_EQ(generator.fieldCalls, 3) << "a peek draws nothing";

    events.clear();
    EXPECT_EQ(q->Grab(), 2);
    // The refill is announced before the dequeue, so a queue way adds before it removes.
    EXPECT_EQ(events, (std::vector<std::string>{"peek2", "+16", "-"}));
    EXPECT_EQ(generator.fieldCalls, 4);

    // With 3 drawn by Init and one for each of four grabs the count reaches 7; 2 to 16 are gone
    // and 32, 64 and 128 remain.
    EXPECT_EQ(q->Grab(), 4);
    EXPECT_EQ(q->Grab(), 8);
    EXPECT_EQ(q->Grab(), 16);
    EXPECT_EQ(generator.fieldCalls, 7);
    EXPECT_EQ(q->balls.size(), 3u);
    EXPECT_EQ(q->GetFirstInQueue(), 32);
}

TEST_F(BallsContainerTest, PlayerQueueAsksForShooterValues) {
    PlayerQueue* q = MakeQueue<PlayerQueue>(2);
    q->Init();
    EXPECT_EQ(q->Grab(), 2);
    // Two from Init and one refill.
    EXPECT_EQ(generator.shootCalls, 3);
    EXPECT_EQ(generator.fieldCalls, 0);
}

TEST_F(BallsContainerTest, EmptyQueueAnswersWithoutTouchingTheQueue) {
    FieldQueue* q = MakeQueue<FieldQueue>(3);
    EXPECT_EQ(q->GetFirstInQueue(), 2);
    EXPECT_EQ(q->Grab(), 2);  // straight from the generator
    EXPECT_EQ(q->Grab(), 4);
    // Two draws for the two grabs: the 2 from the peek was a default, not the generator's first
    // value.
    EXPECT_EQ(generator.fieldCalls, 2);
    EXPECT_TRUE(q->balls.empty());
    EXPECT_TRUE(events.empty());

    q->levelTarget = nullptr;
    // With no generator the value falls back to 2, for a direct grab and for the fill alike.
    EXPECT_EQ(q->Grab(), 2);
    q->Init();
    EXPECT_EQ(events, (std::vector<std::string>{"+2", "+2", "+2"}));
}

TEST_F(BallsContainerTest, StartingBallsTakeTheFrontOfTheirQueue) {
    FieldQueue* field = MakeQueue<FieldQueue>(2);
    PlayerQueue* player = MakeQueue<PlayerQueue>(2);
    field->Init();   // 2, 4
    player->Init();  // 8, 16
    auto* chainBall = world.CreateObject("Ball")->AddComponent<Ball>();
    auto* loaded = world.CreateObject("Loaded")->AddComponent<Ball>();
    // Has to be set before the step: a ball takes its value from one queue or the other when it
    // starts.
    loaded->SetIsAttachedtoPlayer(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(chainBall->CurrentValue(), 2);
    EXPECT_EQ(loaded->CurrentValue(), 8);
    EXPECT_EQ(field->GetFirstInQueue(), 4);
    EXPECT_EQ(player->GetFirstInQueue(), 16);
}

}  // namespace
}  // namespace game
