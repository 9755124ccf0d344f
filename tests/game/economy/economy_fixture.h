#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

/// A rewarded block that grants at once, has nothing ready, or keeps the reward for the test
/// to grant later.
class ScriptedRewarded : public quorvel::ads::IRewarded {
public:
    enum class Answer { Grant, NotLoaded, Later };
    Answer answer = Answer::Grant;
    std::vector<std::string> shown;
    std::function<void()> reward;

    void RequestRewardedVideo() override {}
    bool RewardIsLoaded() const override { return answer != Answer::NotLoaded; }
    void ShowReward(const std::string& info, std::function<void()> r,
                    std::function<void()> notLoaded) override {
        shown.push_back(info);
        reward = std::move(r);
        if (answer == Answer::Grant && reward) reward();
        if (answer == Answer::NotLoaded && notLoaded) notLoaded();
    }
    engine::Connection AddListenerOnPaidEvent(quorvel::ads::PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override {
        connection.Disconnect();
    }
};

/// A world with an in-memory preferences store and the do-nothing ads service whose rewarded
/// block the test scripts; components are built between BeginBuild and EndBuild.
struct EconomyFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<ScriptedRewarded> rewarded = std::make_shared<ScriptedRewarded>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetRewarded(rewarded);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world->SetContainer(&container);
        world->BeginBuild();
    }
    void TearDown() override {
        world.reset();
        engine::Prefs::SetStore(nullptr);
    }
    /// Ends the build and runs the first frame (starts).
    void Run() {
        world->EndBuild();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    template <class T>
    T* Add(const std::string& name) {
        return world->CreateObject(name)->AddComponent<T>();
    }
};

}  // namespace game
