/*
 * Runs the console wiring of a scene against a real container and reads the result through the
 * debug overlay. The factories for the screen and the remote count how often they run, which shows
 * that a closed console creates nothing and an open one finds what it needs. SetUp binds the
 * services, hands the container to the world and loads the scene, in that order, and TearDown
 * undoes the shared state.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/startup/screen_manager.h"
#include "scenes/console_wiring.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/session_manager.h"
#include "services/quorvel_remote/remote_dummy.h"

namespace game {
namespace {

// The scene's console feed over a container whose services count their making.
struct ConsoleFeedTest : ::testing::Test {
    engine::Container container;
    engine::World world;
    int made = 0;

    engine::MemoryPreferencesStore store;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        container.Bind<ICurrentScreen>([this](engine::Container&) {
            ++made;
            return std::make_shared<ScreenManager>("game");
        });
        container.Bind<quorvel::remote::IRemote>([this](engine::Container&) {
            ++made;
            return std::make_shared<quorvel::remote::RemoteDummy>();
        });
        // The package's hub with no provider: its log of sends is what the console reads.
        container.Bind<quorvel::analytics::IAnalytics>([](engine::Container&) {
            quorvel::analytics::AnalyticsDependencies deps;
            deps.currentScreen = [] { return std::string("game"); };
            deps.sessionManager = std::make_shared<quorvel::analytics::SessionManager>();
            deps.settings = quorvel::analytics::AnalyticsSettings{};
            deps.makeClientId = [] { return std::string("c0ffee"); };
            deps.makeModules = [] {
                return std::vector<std::unique_ptr<quorvel::analytics::IAnalyticsModule>>{};
            };
            return std::make_shared<quorvel::analytics::Analytics>(std::move(deps));
        });
        world.SetContainer(&container);
        // The wiring runs in the scene's builder, so the container and this registration must both
        // be in place before LoadScene.
        world.RegisterScene("Game", [](engine::World& w) { scenes::WireConsole(w); });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
    }
    // The overlay and the preferences are reached through static calls and outlive the test. Left
    // alone, an open console would carry over to the next test, and the preferences would keep a
    // pointer to a store that dies with this fixture.
    void TearDown() override {
        engine::DebugOverlay::SetOpen(false);
        world.SetContainer(nullptr);
        engine::Prefs::SetStore(nullptr);
    }
};

TEST_F(ConsoleFeedTest, ClosedTheConsoleMakesNoService) {
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60);
    EXPECT_TRUE(engine::DebugOverlay::HasSource());
    // The source is registered from the start, but a closed overlay collects nothing from it, and
    // so no factory runs.
    EXPECT_TRUE(engine::DebugOverlay::Collect().empty());
    EXPECT_EQ(made, 0);
}

TEST_F(ConsoleFeedTest, OpenItShowsTheScenesServicesAndTheSends) {
    // The sends are made before the console opens. They can appear in its panel only if the
    // console gets this same hub from the container.
    auto hub = container.Resolve<quorvel::analytics::IAnalytics>();
    hub->Send("ev_level_start", {{"level", 2}}, false);
    hub->Send("ev_level_start", {{"level", 3}}, false);
    engine::DebugOverlay::SetOpen(true);
    std::vector<engine::DebugPanel> panels = engine::DebugOverlay::Collect();
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels[0].lines[0], "Screen: game");
    EXPECT_EQ(panels[1].title, "Analytics (2 sent)");
    EXPECT_EQ(panels[1].lines[0],
              "#2 ev_level_start  {count=2, level=3, screen_name=game, session_number=1}");
    EXPECT_EQ(panels[3].lines[0], "Placement type: default");
    // After a second pass the count is still one screen and one remote; the factory of the hub
    // does not count itself.
    engine::DebugOverlay::Collect();
    EXPECT_EQ(made, 2);  // looked up once
}

TEST_F(ConsoleFeedTest, TheSceneGoingAwayTakesItsSourceWithIt) {
    // This scene wires no console, so any source found afterwards could only be the one left by
    // the scene before it.
    world.RegisterScene("Empty", [](engine::World&) {});
    world.LoadScene("Empty");
    world.Step(1.0f / 60);
    EXPECT_FALSE(engine::DebugOverlay::HasSource());
}

}  // namespace
}  // namespace game
