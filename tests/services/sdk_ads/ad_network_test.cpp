/*
 * Drives the simulated ad network on a clock that moves only when a test advances it, and compares
 * the journal of callbacks with the expected order. Results of a load are seen once the main-loop
 * queue is drained, while full-screen events arrive on the network's own thread, so the journal is
 * locked and notes the thread of each entry. Tests follow one path: create an ad, load it, advance
 * the clock, then show and finish it. The rest covers loading the network settings and overriding
 * them from the command line.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "services/sdk_ads/ad_network.h"
#include "services/sdk_ads/ad_network_settings.h"

#include "tests/support/temp_dir.h"

namespace sdk::ads {
namespace {

// A network on a clock the test moves; every callback is journalled with the thread it ran on.
struct AdNetworkTest : ::testing::Test {
    // Atomic because the network reads the time through a callback while the test thread moves it.
    std::atomic<double> now{0};
    std::mutex mutex;
    std::vector<std::string> journal;
    // Runs parallel to journal: entry i tells whether journal[i] was noted on the test's thread.
    // The two must be filled and cleared together.
    std::vector<bool> onMain;
    const std::thread::id mainThread = std::this_thread::get_id();

    AdNetworkSettings Settings(float fill) {
        AdNetworkSettings s;
        s.fillRate = fill;
        return s;
    }
    // The clock callback captures the fixture, so a network must not outlive the test that made
    // it.
    std::unique_ptr<AdNetwork> Network(float fill, std::uint64_t seed = 7) {
        return std::make_unique<AdNetwork>("test", Settings(fill), seed,
                                           [this] { return now.load(); });
    }
    // Called from both threads. One lock covers both pushes, so the two lists cannot get out of
    // step.
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        journal.push_back(what);
        onMain.push_back(std::this_thread::get_id() == mainThread);
    }
    AdListener Listener() {
        AdListener l;
        l.onLoaded = [this] { Note("loaded"); };
        l.onFailedToLoad = [this](const std::string& e) { Note("failed " + e); };
        l.onShown = [this] { Note("shown"); };
        l.onClosed = [this] { Note("closed"); };
        l.onRewardEarned = [this](const AdReward& r) {
            Note("reward " + std::to_string(r.amount));
        };
        l.onPaid = [this](const AdValue& v) { Note("paid " + std::to_string(v.valueMicros)); };
        return l;
    }
    // Moves the clock and lets both the network thread and the main-loop queue catch up.
    void Advance(AdNetwork& network, double seconds) {
        // The order matters: the network thread must see the new time and finish its work before
        // the queue is drained, or results it posts would stay queued until the next call. Zero
        // seconds just lets pending work through.
        now = now.load() + seconds;
        network.WaitIdle();
        network.DrainMainThread();
    }
    // Returns a copy made under the lock, so a comparison is not disturbed by a callback that
    // comes in meanwhile.
    std::vector<std::string> Journal() {
        std::lock_guard lock(mutex);
        return journal;
    }
};

TEST_F(AdNetworkTest, LoadCompletesAfterTheDelayOnTheMainLoop) {
    auto network = Network(1.0f);
    auto ad = network->Create(AdFormat::Interstitial, "unit", Listener());
    ad->Load(AdRequest{{{"npa", "1"}}});
    // Nothing may arrive by 0.29 seconds, and by 0.29 + 0.92 = 1.21 the load must be done. The
    // delay drawn from the default settings has to fall between the two.
    Advance(*network, 0.29);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(ad->IsLoaded());
    Advance(*network, 0.92);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(onMain[0]);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(ad->LastRequest().extras.at("npa"), "1");
}

TEST_F(AdNetworkTest, UnfilledLoadFails) {
    auto network = Network(0.0f);
    auto ad = network->Create(AdFormat::Rewarded, "unit", Listener());
    ad->Load({});
    Advance(*network, 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"failed No fill"}));
    EXPECT_FALSE(ad->IsLoaded());
}

// The network is built anew for each run, so equal seeds must replay the same 24 fills and
// failures. The seeds are fixed, which makes the comparison of 11 with 12 repeatable and not a
// matter of luck.
TEST_F(AdNetworkTest, FillFollowsTheSeed) {
    auto outcomes = [this](std::uint64_t seed) {
        auto network = Network(0.5f, seed);
        std::string seen;
        AdListener l;
        l.onLoaded = [&seen] { seen += 'L'; };
        l.onFailedToLoad = [&seen](const std::string&) { seen += 'F'; };
        auto ad = network->Create(AdFormat::Banner, "unit", l);
        for (int i = 0; i < 24; ++i) {
            ad->Load({});
            // Two seconds outlast the load delay. A shorter step would let the next Load replace a
            // pending one, and its letter would be missing.
            Advance(*network, 2);
        }
        return seen;
    };
    const std::string first = outcomes(11);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(first, outcomes(11));
    EXPECT_NE(first, outcomes(12));
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(AdNetworkTest, FullScreenCallbacksArriveOnTheNetworkThread) {
    struct Case {
        AdFormat format;
        bool watched;
        std::vector<std::string> expected;
    };
    // A reward needs both a rewarded ad and a full watch: the second case lacks the watch, the
    // third the format. Revenue is paid in all three, since it comes with the show and not with
    // the finish.
    const std::vector<Case> cases = {
        {AdFormat::Rewarded, true, {"loaded", "shown", "paid 15000", "reward 1", "closed"}},
        {AdFormat::Rewarded, false, {"loaded", "shown", "paid 15000", "closed"}},
        {AdFormat::Interstitial, true, {"loaded", "shown", "paid 8000", "closed"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        onMain.clear();
        auto network = Network(1.0f);
        auto ad = network->Create(c.format, "unit", Listener());
        ad->Load({});
        Advance(*network, 2);
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
        EXPECT_TRUE(ad->IsShowing());
        // Lets "shown" and "paid" reach the journal before Finish adds its own events.
        Advance(*network, 0);
        ad->Finish(c.watched);
        Advance(*network, 0);
        EXPECT_EQ(Journal(), c.expected);
        // Starts at 1 because entry 0 is "loaded", which comes through the main-loop queue.
        for (std::size_t i = 1; i < onMain.size(); ++i)
            EXPECT_FALSE(onMain[i]) << journal[i];
    }
}

// Show comes before any Load, so there is nothing to show and then nothing to finish. Neither call
// may leave an event for later, hence the clock moves on before the check.
TEST_F(AdNetworkTest, ShowWithoutAnAdAndFinishWithoutAShowDoNothing) {
    auto network = Network(1.0f);
    auto ad = network->Create(AdFormat::Rewarded, "unit", Listener());
    ad->Show();
    ad->Finish(true);
    Advance(*network, 1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(AdNetworkTest, BannerReportsRevenueOncePerLoad) {
    auto network = Network(1.0f);
    auto ad = network->Create(AdFormat::Banner, "unit", Listener());
    ad->Load({});
    Advance(*network, 2);
    ad->Show();
    // Hiding and showing again uses the same load, so the second Show pays nothing more. A
    // banner's Show also notes no "shown" entry.
    ad->Hide();
    ad->Show();
    Advance(*network, 0);
    EXPECT_TRUE(ad->IsVisible());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"loaded", "paid 200"}));
}

TEST_F(AdNetworkTest, DestroyedOrReloadedObjectsDropEarlierResults) {
    auto network = Network(1.0f);
    auto gone = network->Create(AdFormat::Interstitial, "gone", Listener());
    auto reloaded = network->Create(AdFormat::Interstitial, "again", Listener());
    gone->Load({});
    reloaded->Load({});
    // At 0.1 seconds both loads are still pending, so Destroy and the second Load each overtake a
    // result on its way. Of three loads, just the last one reports.
    Advance(*network, 0.1);
    gone->Destroy();
    reloaded->Load({});
    Advance(*network, 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"loaded"}));
    // The replaced load still counts, though it never reported.
    EXPECT_EQ(reloaded->LoadCount(), 2);
}

// Bounds and not exact values, so the shipped files can be tuned: at least 80 percent of loads
// filled, and no wait above two seconds.
TEST(AdNetworkSettingsTest, ShippedNetworksLoadWithPleasantDefaults) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    for (const char* file : {"ad_networks/main.json", "ad_networks/alternative.json"}) {
        const AdNetworkSettings s = AdNetworkSettings::Load(file);
        EXPECT_GE(s.fillRate, 0.8f) << file;
        EXPECT_LE(s.loadDelayMax, 2.0f) << file;
        EXPECT_LE(s.loadDelayMin, s.loadDelayMax) << file;
    }
}

TEST(AdNetworkSettingsTest, BadFieldsNameFileAndField) {
    support::TempDir dir("mergeline-ad-network");
    std::filesystem::create_directories(dir.Path() / "ad_networks");
    // Each text is paired with a part of the message it must cause. The last is JSON that breaks
    // off, where no field can be blamed and the file name has to do.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"FillRate": 1.5})", "FillRate: 1.5 is outside 0 to 1"},
        {R"({"LoadDelayMin": -1})", "LoadDelayMin"},
        {R"({"LoadDelayMin": 2, "LoadDelayMax": 1})", "LoadDelayMax: 1 is below LoadDelayMin 2"},
        {R"({"RewardedRevenueMicros": "a lot"})", "RewardedRevenueMicros"},
        {R"({"FillRate": )", "ad_networks/bad.json"},
    };
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR, dir.Path().string());
    for (const auto& [text, expected] : cases) {
        // Opening the stream empties the file, so each case replaces the one before. The temporary
        // closes at once, before Load reads it.
        std::ofstream(dir.Path() / "ad_networks" / "bad.json") << text;
        try {
            AdNetworkSettings::Load("ad_networks/bad.json");
            ADD_FAILURE() << text;
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("ad_networks/bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
    // Back to the shipped root alone, before dir goes away at the end of the test.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

}  // namespace
}  // namespace sdk::ads

namespace sdk::ads {
namespace {

TEST(AdNetworkOverridesTest, CommandLineChangesForOneRun) {
    AdNetworkSettings s;
    // A single number sets both ends of the delay, so delay=2 means exactly 2 seconds; 0.3-1.2
    // below sets them apart. The comma at the end of the second text is accepted.
    s.ApplyOverrides("fill=0.5,delay=2");
    EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(s.loadDelayMin, 2);
    EXPECT_FLOAT_EQ(s.loadDelayMax, 2);
    s.ApplyOverrides("delay=0.3-1.2,reward=3,interstitial=2,");
    EXPECT_FLOAT_EQ(s.loadDelayMin, 0.3f);
    EXPECT_FLOAT_EQ(s.loadDelayMax, 1.2f);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 3);
    EXPECT_FLOAT_EQ(s.interstitialSeconds, 2);
}

TEST(AdNetworkOverridesTest, ABadPartIsNamedAndChangesNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fill=0,fill=2", "fill=2: 2 is outside 0 to 1"},
        {"fill=half", "fill=half: not a number"},
        {"delay=2-1", "delay=2-1: the range runs backwards"},
        {"speed=3", "speed=3: unknown key"},
        {"fill", "fill: expected key=value"},
    };
    for (const auto& [text, expected] : cases) {
        AdNetworkSettings s;
        try {
            s.ApplyOverrides(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
        // In "fill=0,fill=2" the first part is valid by itself, yet it must not stick when the
        // second is refused.
        EXPECT_FLOAT_EQ(s.fillRate, AdNetworkSettings{}.fillRate) << text;
    }
}

}  // namespace
}  // namespace sdk::ads
