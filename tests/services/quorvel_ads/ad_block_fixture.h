#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/sdk_ads/ad_network.h"

namespace quorvel::ads {

// Analytics that writes each event as one line, "name key=value ...", and notes any event
// sent off the main loop.
class JournalAnalytics : public analytics::IAnalytics {
public:
    std::vector<std::string>& journal;
    std::atomic<bool> offMainLoop{false};
    const std::thread::id mainThread = std::this_thread::get_id();

    explicit JournalAnalytics(std::vector<std::string>& j) : journal(j) {}
    void Initialize() override {}
    void Send(const std::string& s, analytics::Parameters p, bool) override {
        if (std::this_thread::get_id() != mainThread) offMainLoop = true;
        std::string line = s;
        for (const auto& [key, value] : p)
            line += " " + key + "=" + value.ToString();
        journal.push_back(line);
    }
    void Send(const std::string& s, bool w) override { Send(s, {}, w); }
    bool ShouldSendSessionStart() const override { return false; }
    bool GetIsFirstLaunch() const override { return false; }
    void SetIsFirstLaunch(bool) override {}
    engine::Connection AddOnInitialize(std::function<void()>) override { return {}; }
    void RemoveOnInitialize(engine::Connection&) override {}
};

// A world, a preferences store and a network on a clock the test moves.
struct AdBlockFixture : ::testing::Test {
    std::vector<std::string> journal;
    JournalAnalytics analytics{journal};
    engine::MemoryPreferencesStore store;
    engine::World world;
    std::atomic<double> now{0};
    std::unique_ptr<sdk::ads::AdNetwork> network;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        MakeNetwork(sdk::ads::AdNetworkSettings{});
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    /// Call before the blocks are made: they keep a reference. Fill is all or nothing here,
    /// so a test never depends on the draw.
    void MakeNetwork(sdk::ads::AdNetworkSettings settings) {
        settings.fillRate = settings.fillRate > 0.5f ? 1.0f : 0.0f;
        network = std::make_unique<sdk::ads::AdNetwork>("test", settings, 3,
                                                        [this] { return now.load(); });
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Lets the clock run on by `seconds`, then the network thread, the main-loop queue and a
    // few frames of dispatchers catch up.
    void Settle(double seconds = 2) {
        now = now.load() + seconds;
        for (int i = 0; i < 4; ++i) {
            network->WaitIdle();
            network->DrainMainThread();
            world.Step(1.0f / 60.0f);
        }
    }
    std::size_t Dispatchers(const std::string& name) const {
        std::size_t n = 0;
        for (auto* o : world.RootObjects())
            n += o->name == name && !o->IsDestroying() ? 1 : 0;
        return n;
    }
};

}  // namespace quorvel::ads
