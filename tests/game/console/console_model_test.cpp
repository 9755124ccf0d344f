/*
 * Feeds the console model with real small services and reads back the panels it fills: screen and
 * play, analytics, ads, and remote configuration. Panels builds a new model for each call, so
 * every read shows the present state of the sources. Press looks up a button in a panel and runs
 * its action, which is how the tests steer the simulated ad networks. Time for those networks is a
 * number the test moves by hand, and Advance must run before the result of a load can be seen.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/debug_overlay.h"
#include "game/console/analytics_stream.h"
#include "game/console/console_model.h"
#include "game/level/play_holds.h"
#include "game/startup/screen_manager.h"
#include "services/quorvel_remote/remote_dummy.h"
#include "services/sdk_ads/ad_network.h"

namespace game {
namespace {

using quorvel::analytics::Parameters;
using sdk::ads::AdFormat;
using sdk::ads::AdNetwork;

struct ConsoleModelTest : ::testing::Test {
    AnalyticsStream analytics;
    ScreenManager screen{"splash"};
    quorvel::remote::RemoteDummy remote;
    // Atomic because a network reads it through its clock callback and may do so from a worker
    // while the test moves it.
    std::atomic<double> now{0};
    std::vector<AdNetwork*> networks;

    // Holds are kept in static state, so one left over would show up in the next test.
    void TearDown() override { PlayHolds::ReleaseAll(); }

    // The caller owns the network, while networks keeps just a plain pointer to it, so Panels may
    // be called only as long as the returned object lives. Equal seeds give equal draws.
    std::unique_ptr<AdNetwork> Network(float fill, std::uint64_t seed = 7) {
        sdk::ads::AdNetworkSettings s;
        s.fillRate = fill;
        auto network =
            std::make_unique<AdNetwork>("Yandex", s, seed, [this] { return now.load(); });
        networks.push_back(network.get());
        return network;
    }
    // The order matters: the clock moves first so that pending work falls due, WaitIdle lets that
    // work finish, and DrainMainThread then runs the listener callbacks on this thread.
    void Advance(AdNetwork& network, double seconds) {
        now = now.load() + seconds;
        network.WaitIdle();
        network.DrainMainThread();
    }

    std::vector<engine::DebugPanel> Panels() {
        ConsoleSources sources;
        sources.analytics = &analytics;
        sources.screen = &screen;
        sources.remote = &remote;
        sources.networks = [this] { return networks; };
        std::vector<engine::DebugPanel> panels;
        ConsoleModel(std::move(sources)).Fill(panels);
        return panels;
    }
    // Matches the start of the title because the rest can change, as in "Analytics (3 sent)". With
    // no match the test is marked failed and an empty panel comes back, so the caller goes on
    // without a crash.
    engine::DebugPanel Panel(const std::string& titleStart) {
        for (auto& panel : Panels()) {
            if (panel.title.rfind(titleStart, 0) == 0) return panel;
        }
        ADD_FAILURE() << "no panel " << titleStart;
        return {};
    }
    void Press(const std::string& panel, const std::string& label) {
        engine::DebugPanel p = Panel(panel);
        auto it = std::find_if(p.buttons.begin(), p.buttons.end(),
                               [&](const engine::DebugButton& b) { return b.label == label; });
        ASSERT_NE(it, p.buttons.end()) << label;
        // The model that made this button was a temporary inside Panels and is already gone, so
        // the action has to reach the network without it.
        it->onPress();
    }
    static bool Has(const engine::DebugPanel& panel, const std::string& line) {
        return std::find(panel.lines.begin(), panel.lines.end(), line) != panel.lines.end();
    }
};

TEST_F(ConsoleModelTest, ListsTheEventsWithCountsTheScreenAndTheHolds) {
    analytics.Record("ev_level_start", Parameters{{"level", 3}, {"client_id", "c0ffee"}});
    // The number before a line counts sends per event name: this is the second ev_level_start and
    // gets #2, while ev_first_open below starts at #1. The count parameter is ordinary data and
    // does not affect it.
    analytics.Record("ev_level_start", Parameters{{"level", 4}, {"count", 2}});
    analytics.Record("ev_first_open", {});
    screen.SetCurrentScreen("game");
    PlayHolds::Hold("Pause Window");
    PlayHolds::Hold(PlayHolds::kGameOver);

    engine::DebugPanel stream = Panel("Analytics");
    EXPECT_EQ(stream.title, "Analytics (3 sent)");
    // Newest first; the client id, the same on every event, is left out.
    EXPECT_EQ(stream.lines,
              (std::vector<std::string>{"#1 ev_first_open", "#2 ev_level_start  {count=2, level=4}",
                                        "#1 ev_level_start  {level=3}"}));

    engine::DebugPanel play = Panel("Screen and play");
    EXPECT_TRUE(Has(play, "Screen: game"));
    EXPECT_TRUE(Has(play, "Holds on play: Pause Window, Game Over"));
    PlayHolds::ReleaseAll();
    EXPECT_TRUE(Has(Panel("Screen and play"), "Holds on play: none (play runs)"));

    engine::DebugPanel values = Panel("Remote configuration");
    EXPECT_TRUE(Has(values, "Placement type: default"));
    EXPECT_TRUE(Has(values, "Privacy text: (none)"));
}

TEST_F(ConsoleModelTest, TheStreamKeepsTheLatestSendsButCountsThemAll) {
    // Ten more than the list can hold, so the oldest sends must drop out.
    const int sends = static_cast<int>(AnalyticsStream::kKept) + 10;
    // Passing false keeps the send out of the list but still counts it. With the sends - 1 calls
    // of the loop, which starts at 1, the total is exactly sends.
    analytics.Record("ev_tick", {}, false);  // beyond the list's reach: counted only
    for (int i = 1; i < sends; ++i)
        analytics.Record("ev_tick", {});
    const AnalyticsStream& stream = analytics;
    EXPECT_EQ(stream.Latest().size(), AnalyticsStream::kKept);
    EXPECT_EQ(stream.Count("ev_tick"), sends);
    // The front is the newest entry, and its number is the full total, not its place in the
    // shortened list.
    EXPECT_EQ(stream.Latest().front().count, sends);
    EXPECT_EQ(stream.Count("ev_never"), 0);
}

TEST_F(ConsoleModelTest, MissingSourcesSaySoInsteadOfFailing) {
    std::vector<engine::DebugPanel> panels;
    ConsoleSources none;
    none.networks = [] { return std::vector<AdNetwork*>{}; };
    ConsoleModel(std::move(none)).Fill(panels);
    // A missing source still gets its panel, with a line that says so, and the positions of the
    // four panels stay the same.
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels[0].lines[0], "Screen: (unknown)");
    EXPECT_EQ(panels[1].lines[0], "The hub of this run keeps no log of its sends.");
    EXPECT_EQ(panels[2].lines[0], "No ad network in this run.");
    EXPECT_EQ(panels[3].lines[0], "No remote configuration in this run.");
}

TEST_F(ConsoleModelTest, FailNextLoadMakesOnlyTheNextLoadFail) {
    // At a fill rate of 1 a load does not fail by itself, so the failure below can come only from
    // the button.
    auto network = Network(1.0f);
    std::vector<std::string> results;
    sdk::ads::AdListener listener;
    listener.onLoaded = [&] { results.push_back("loaded"); };
    listener.onFailedToLoad = [&](const std::string&) { results.push_back("failed"); };
    auto ad = network->Create(AdFormat::Rewarded, "R-M-1", listener);

    Press("Ads: Yandex", "Next load fails");
    EXPECT_TRUE(Has(Panel("Ads: Yandex"), "Next load: fails"));
    ad->Load({});
    Advance(*network, 5);
    ad->Load({});
    Advance(*network, 5);
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "loaded"}));

    engine::DebugPanel panel = Panel("Ads: Yandex");
    // The forced result is used up by one load, after which the panel shows the normal setting
    // again. The failed load still counts among the two.
    EXPECT_TRUE(Has(panel, "Next load: drawn from the fill rate"));
    EXPECT_TRUE(Has(panel, "Rewarded R-M-1: loaded (2 loads)"));
    EXPECT_TRUE(Has(panel, "  failed to load Rewarded R-M-1"));
    EXPECT_TRUE(Has(panel, "  loaded Rewarded R-M-1"));
    ad->Destroy();
}

TEST_F(ConsoleModelTest, FillNextLoadFillsOnANetworkThatNeverFills) {
    // At a fill rate of 0 a load succeeds only when it is forced.
    auto network = Network(0.0f);
    bool loaded = false;
    sdk::ads::AdListener listener;
    listener.onLoaded = [&] { loaded = true; };
    auto ad = network->Create(AdFormat::Interstitial, "I-1", listener);
    Press("Ads: Yandex", "Next load fills");
    ad->Load({});
    Advance(*network, 5);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ad->IsLoaded());
    ad->Destroy();
}

// A forced result still takes its draw, so the loads after it go as they would have gone.
TEST_F(ConsoleModelTest, AForcedLoadLeavesTheLaterLoadsAsDrawn) {
    // Both networks share a seed, so without any forcing they would give the same twelve results.
    auto plain = Network(0.5f, 11);
    auto forced = Network(0.5f, 11);
    auto run = [&](AdNetwork& network, bool force) {
        std::vector<int> fills;
        sdk::ads::AdListener listener;
        listener.onLoaded = [&] { fills.push_back(1); };
        listener.onFailedToLoad = [&](const std::string&) { fills.push_back(0); };
        auto ad = network.Create(AdFormat::Banner, "B-1", listener);
        for (int i = 0; i < 12; ++i) {
            if (force && i == 0) network.SetNextLoad(AdNetwork::NextLoad::Fail);
            ad->Load({});
            Advance(network, 5);
        }
        ad->Destroy();
        // The first result is dropped because the forced failure may differ from what was drawn.
        // The other eleven must agree; had the forced load skipped its draw, they would all be
        // shifted by one.
        fills.erase(fills.begin());
        return fills;
    };
    EXPECT_EQ(run(*plain, false), run(*forced, true));
}

}  // namespace
}  // namespace game
