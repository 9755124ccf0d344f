#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/chain/underground.h"

namespace game {
namespace {

TEST(UndergroundTest, MarksBallsInsideAndLogsThem) {
    engine::World world;
    auto* zone = world.CreateObject("Underground")->AddComponent<Underground>();
    engine::GameObject* ball = world.CreateObject("Ball");
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink(
        [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(zone->OnConnectorEnter(*ball));
    EXPECT_FALSE(zone->OnConnectorExit(*ball));
    engine::Log::RemoveSink(sink);
    std::string id = std::to_string(ball->GetInstanceID());
    EXPECT_EQ(lines, (std::vector<std::string>{"Ball With Connector " + id + " Enter Collider",
                                               "Ball With Connector " + id + " Exit Collider"}));
}

}  // namespace
}  // namespace game
