#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/di/container.h"
#include "game/startup/screen_manager.h"
#include "scenes/console_wiring.h"
#include "services/quorvel_analytics/analytics_dummy.h"
#include "services/quorvel_remote/remote_dummy.h"

namespace game {
namespace {

// The scene's console feed over a container whose services count their making.
struct ConsoleFeedTest : ::testing::Test {
    engine::Container container;
    engine::World world;
    int made = 0;

    void SetUp() override {
        container.Bind<ICurrentScreen>([this](engine::Container&) {
            ++made;
            return std::make_shared<ScreenManager>("game");
        });
        container.Bind<quorvel::remote::IRemote>([this](engine::Container&) {
            ++made;
            return std::make_shared<quorvel::remote::RemoteDummy>();
        });
        container.Bind<quorvel::analytics::IAnalytics>([](engine::Container&) {
            return scenes::RecordForConsole(std::make_shared<quorvel::analytics::AnalyticsDummy>());
        });
        world.SetContainer(&container);
        world.RegisterScene("Game", [](engine::World& w) { scenes::WireConsole(w); });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
    }
    void TearDown() override {
        engine::DebugOverlay::SetOpen(false);
        world.SetContainer(nullptr);
    }
};

TEST_F(ConsoleFeedTest, ClosedTheConsoleMakesNoService) {
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60);
    EXPECT_TRUE(engine::DebugOverlay::HasSource());
    EXPECT_TRUE(engine::DebugOverlay::Collect().empty());
    EXPECT_EQ(made, 0);
}

TEST_F(ConsoleFeedTest, OpenItShowsTheScenesServicesAndTheSends) {
    container.Resolve<quorvel::analytics::IAnalytics>()->Send("ev_first_open", true);
    engine::DebugOverlay::SetOpen(true);
    std::vector<engine::DebugPanel> panels = engine::DebugOverlay::Collect();
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels[0].lines[0], "Screen: game");
    EXPECT_EQ(panels[1].lines, std::vector<std::string>{"#1 ev_first_open"});
    EXPECT_EQ(panels[3].lines[0], "Placement type: default");
    engine::DebugOverlay::Collect();
    EXPECT_EQ(made, 2);  // looked up once
}

TEST_F(ConsoleFeedTest, TheSceneGoingAwayTakesItsSourceWithIt) {
    world.RegisterScene("Empty", [](engine::World&) {});
    world.LoadScene("Empty");
    world.Step(1.0f / 60);
    EXPECT_FALSE(engine::DebugOverlay::HasSource());
}

}  // namespace
}  // namespace game
