#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/startup/screen_manager.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {
namespace {

using quorvel::analytics::IAnalytics;
using quorvel::analytics::Parameters;

class RecordingAnalytics : public IAnalytics {
public:
    std::vector<std::string> sent;
    Parameters lastParameters;
    void Initialize() override {}
    void Send(const std::string& s, Parameters p, bool) override {
        sent.push_back(s);
        lastParameters = std::move(p);
    }
    void Send(const std::string& s, bool) override { sent.push_back(s); }
    bool ShouldSendSessionStart() const override { return false; }
    bool GetIsFirstLaunch() const override { return false; }
    void SetIsFirstLaunch(bool) override {}
    engine::ListenerId AddOnInitialize(std::function<void()>) override { return 0; }
    void RemoveOnInitialize(engine::ListenerId) override {}
};

class LevelCompletionTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>("game");
    engine::World world;
    LevelTarget* target = nullptr;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        container.BindInstance<IAnalytics>(analytics);
        container.BindInstance<ICurrentScreen>(screens);
        world.SetContainer(&container);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    void Build(std::vector<std::int32_t> targets) {
        world.BeginBuild();
        target = world.CreateObject("Level")->AddComponent<LevelTarget>();
        LevelParams p;
        p.TargetBallsValues = std::move(targets);
        target->levels = {p, p};
        world.EndBuild();
        world.Step(1.0f / 60);
    }
};

TEST_F(LevelCompletionTest, BuildingEveryTargetInAnyOrderCompletes) {
    Build({256, 512});
    std::vector<std::string> order;
    target->onComplete.AddListener([&] {
        order.push_back("onComplete");
        EXPECT_TRUE(GameManager::IsGameStopped) << "play stops first";
    });
    auto won = LevelTarget::OnGameWin.Add(
        [&](std::int32_t n) { order.push_back("win " + std::to_string(n)); });
    GameManager::OnNewBallValueGet.Raise(512);
    GameManager::OnNewBallValueGet.Raise(64);  // not a target
    EXPECT_FALSE(target->isCompleteCalled);
    GameManager::OnNewBallValueGet.Raise(256);
    EXPECT_TRUE(target->isCompleteCalled);
    EXPECT_EQ(order, (std::vector<std::string>{"onComplete", "win 1"}));
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{"ev_level_complete"}));
    EXPECT_EQ(analytics->lastParameters.at("level").ToString(), "0")
        << "the completed level, 0-based";
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1);
    EXPECT_EQ(screens->GetCurrentScreen(), "end");
    EXPECT_EQ(target->GetFinishedTargetValue(), 256);
    GameManager::OnNewBallValueGet.Raise(256);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1) << "results after completion are ignored";
    LevelTarget::OnGameWin.Remove(won);
}

TEST_F(LevelCompletionTest, EachTargetCountsOnceSoRepeatedTargetsNeverComplete) {
    Build({256, 256});
    GameManager::OnNewBallValueGet.Raise(256);
    GameManager::OnNewBallValueGet.Raise(256);
    EXPECT_EQ(target->gotBallValues, (std::vector<std::int32_t>{256}));
    EXPECT_FALSE(target->isCompleteCalled);
}

TEST_F(LevelCompletionTest, ABonusLevelIgnoresItsTargets) {
    Build({32});
    target->IsBonusLevel = true;
    GameManager::OnNewBallValueGet.Raise(32);
    EXPECT_FALSE(target->isCompleteCalled);
}

TEST(ScrambledEqualsTest, IsMultisetEquality) {
    using V = std::vector<int>;
    EXPECT_TRUE(LevelTarget::ScrambledEquals(V{512, 256}, V{256, 512}));
    EXPECT_FALSE(LevelTarget::ScrambledEquals(V{256}, V{256, 256}));
    EXPECT_FALSE(LevelTarget::ScrambledEquals(V{256, 256}, V{256}));
    EXPECT_TRUE(LevelTarget::ScrambledEquals(V{}, V{}));
}

}  // namespace
}  // namespace game
