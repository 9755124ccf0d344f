/*
 * Checks when a LevelTarget counts as complete and what follows from it. Build makes a level with
 * the given targets, reward table and bonus component, and tests then raise new ball values or
 * call the target directly. Completion is observed through its listeners, the recorded analytics
 * events, the level counter in the preferences and the current screen. Bonus levels take another
 * route: they count shots and report to an IBonusLogic component.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/game_manager.h"
#include "game/level/i_bonus_logic.h"
#include "game/level/level_target.h"
#include "game/level/rewards_info.h"
#include "game/startup/screen_manager.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {
namespace {

using quorvel::analytics::IAnalytics;
using quorvel::analytics::Parameters;

// Both Send overloads add to the same list, so an event is counted whichever one is used. Only the
// first has parameters to keep, so lastParameters may belong to an earlier event than the last
// name in sent.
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
    engine::Connection AddOnInitialize(std::function<void()>) override { return {}; }
    void RemoveOnInitialize(engine::Connection&) override {}
};

class LevelCompletionTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>("game");
    engine::World world;
    LevelTarget* target = nullptr;

    // Holds are released before the score is reset, because a game-over hold left by an earlier
    // test would make SetScore drop the 0.
    void SetUp() override {
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        container.BindInstance<IAnalytics>(analytics);
        container.BindInstance<ICurrentScreen>(screens);
        world.SetContainer(&container);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // Call it after changing the store, since the level number is taken from there as the level
    // starts. The fields are filled between BeginBuild and EndBuild, so the component has its
    // levels, rewards and bonus before its first frame.
    void Build(std::vector<std::int32_t> targets, RewardsInfo rewards = {},
               engine::Component* bonus = nullptr) {
        world.BeginBuild();
        target = world.CreateObject("Level")->AddComponent<LevelTarget>();
        LevelParams p;
        p.TargetBallsValues = std::move(targets);
        // Two equal entries, so the targets are the same whether the stored level is 0 or 1.
        target->levels = {p, p};
        target->levelsRewardInfo = std::move(rewards);
        target->bonus.Reset(bonus);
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
    // The connection is kept in a local so that it lasts to the end of the test. The number it
    // reports is the level now reached, 1, while the analytics event below carries the completed
    // one, 0.
    engine::Connection won = LevelTarget::OnGameWin.Connect(
        [&](std::int32_t n) { order.push_back("win " + std::to_string(n)); });
    GameManager::OnNewBallValueGet.Raise(512);
    // Only 512 has been built of the two targets, so this value must neither complete the level
    // nor spoil the match that 256 makes later.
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
    // The finished target is the one built last, 256, not the largest one, 512.
    EXPECT_EQ(target->GetFinishedTargetValue(), 256);
    GameManager::OnNewBallValueGet.Raise(256);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1) << "results after completion are ignored";
}

// The second 256 is not added to gotBallValues, so one value stands against two targets and the
// level stays open. A target list must therefore hold distinct values to be completable.
TEST_F(LevelCompletionTest, EachTargetCountsOnceSoRepeatedTargetsNeverComplete) {
    Build({256, 256});
    GameManager::OnNewBallValueGet.Raise(256);
    GameManager::OnNewBallValueGet.Raise(256);
    EXPECT_EQ(target->gotBallValues, (std::vector<std::int32_t>{256}));
    EXPECT_FALSE(target->isCompleteCalled);
}

TEST_F(LevelCompletionTest, ABonusLevelIgnoresItsTargets) {
    Build({32});
    // Set after the start of the level, so this tests the flag alone, without a reward entry or a
    // bonus component.
    target->IsBonusLevel = true;
    GameManager::OnNewBallValueGet.Raise(32);
    EXPECT_FALSE(target->isCompleteCalled);
}

// Writes its calls into one list of strings, so that their order across different methods can be
// compared too. The shot count of 3 is what the bonus test counts down from.
class RecordingBonus : public engine::Component, public IBonusLogic {
public:
    std::vector<std::string> calls;
    std::int32_t GetShotCount() override { return 3; }
    void SetCurrentShotCount(std::int32_t n) override {
        calls.push_back("shots " + std::to_string(n));
    }
    void SetBonusLevel() override { calls.push_back("bonus level"); }
    void CollectScore(std::int32_t n) override { calls.push_back("collect " + std::to_string(n)); }
    void Complete() override { calls.push_back("complete"); }
};

// Entry i belongs to the level with 0-based number i, so {false, true} marks the second level.
RewardsInfo Rewards(std::vector<bool> bonusLevels) {
    RewardsInfo info;
    for (bool b : bonusLevels) {
        LevelRewardInfo entry;
        entry.IsBonusLevel = b;
        info.levels.push_back(entry);
    }
    return info;
}

TEST_F(LevelCompletionTest, ALevelMarkedBonusInTheRewardTableStartsAsOneAndCountsItsShots) {
    auto* bonus = world.CreateObject("Bonus")->AddComponent<RecordingBonus>();
    // Has to come before Build: level 1 picks the second reward entry, the one marked as bonus.
    store.SetInt("Level.", 1);
    Build({32}, Rewards({false, true}), bonus);
    EXPECT_TRUE(target->IsBonusLevel);
    EXPECT_EQ(target->BonusLevelShotCount, 3);
    EXPECT_EQ(bonus->calls, (std::vector<std::string>{"bonus level", "collect 0", "shots 3"}));
    bonus->calls.clear();
    // Starting from 3, the calls leave 2, 1 and 0. The fourth stays at 0 instead of going to -1,
    // yet the bonus component is still told.
    for (int i = 0; i < 4; ++i)
        target->CommitShot();  // one more than there are
    EXPECT_EQ(bonus->calls, (std::vector<std::string>{"shots 2", "shots 1", "shots 0", "shots 0"}));
    EXPECT_EQ(target->BonusLevelShotCount, 0);
}

// The store has no level number, so play starts at level 0 and its entry is false. The stray is a
// plain Component, and the slot must be empty afterwards so that CommitShot has nothing to call.
TEST_F(LevelCompletionTest, AnOrdinaryEntryLeavesTheLevelOrdinaryAndAStraySlotIsCleared) {
    auto* stray = world.CreateObject("Stray")->AddComponent<engine::Component>();
    Build({32}, Rewards({false, true}), stray);  // level 1 is not the bonus one
    EXPECT_FALSE(target->IsBonusLevel);
    EXPECT_EQ(target->bonus.Get(), nullptr) << "no IBonusLogic";
    target->CommitShot();  // nothing to tell
    EXPECT_EQ(target->BonusLevelShotCount, 0);
}

// Complete is called directly here, without any ball values, so the guard against a second run has
// to be in Complete itself.
TEST_F(LevelCompletionTest, CompletingTwiceAdvancesTheCounterOnce) {
    Build({32});
    int completions = 0;
    target->onComplete.AddListener([&] { ++completions; });
    target->Complete();
    target->Complete();  // a late bonus insertion, the debug button
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1);
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{"ev_level_complete"}));
}

// Order is ignored but the number of copies counts. One 256 against two is tried both ways round,
// since a check that only looks up the first list's values in the second would pass one of them.
TEST(ScrambledEqualsTest, IsMultisetEquality) {
    using V = std::vector<int>;
    EXPECT_TRUE(LevelTarget::ScrambledEquals(V{512, 256}, V{256, 512}));
    EXPECT_FALSE(LevelTarget::ScrambledEquals(V{256}, V{256, 256}));
    EXPECT_FALSE(LevelTarget::ScrambledEquals(V{256, 256}, V{256}));
    EXPECT_TRUE(LevelTarget::ScrambledEquals(V{}, V{}));
}

}  // namespace
}  // namespace game
