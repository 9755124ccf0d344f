/*
 * Follows the coin pot of a bonus level from the first merge to payment and the rewarded
 * multiplication. The fixture wires the pot to a window, text counters and a coin store, and a
 * scripted advertisement decides how each offer ends. A test starts the bonus level, merges to
 * fill the pot, completes the level to be paid and may then multiply. The order matters: merges
 * count between start and completion, and multiplying has an effect after completion.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/bonus/bonus_control.h"
#include "game/bonus/bonus_ui.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/level/play_holds.h"
#include "game/ui/localization/localizator.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

using Answer = ScriptedRewarded::Answer;

// The pot with its window and counters, a real coin store and the scripted rewarded block.
struct BonusControlTest : EconomyFixture {
    BonusControl* bonus = nullptr;
    BonusUI* window = nullptr;
    MoneyStore* money = nullptr;
    engine::UIText* gamePot = nullptr;
    engine::UIText* windowPot = nullptr;
    engine::UIText* shots = nullptr;
    engine::UIText* title = nullptr;
    // Stands in for the goals panel, which the window hides during a bonus level.
    engine::GameObject* goals = nullptr;
    engine::GameObject* multiply = nullptr;
    int shotEvents = 0;
    // Starts at -1, which is no shot count, so an event that never came can be told from a count
    // of 0.
    int lastShots = -1;
    int inits = 0;
    int failures = 0;

    void SetUp() override {
        EconomyFixture::SetUp();
        // Holds and translations are shared by the whole process, so both are cleared before and
        // after each test to keep one test from affecting the next.
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        Localizator::LoadFromText(R"({"en": {"Gameplay.Bonus Level": "Bonus level"}})", "t.json");
        money = Add<MoneyStore>("Money");
        window = Add<BonusUI>("Bonus Window");
        gamePot = Add<engine::UIText>("Game Pot");
        windowPot = Add<engine::UIText>("Window Pot");
        shots = Add<engine::UIText>("Shots");
        title = Add<engine::UIText>("Title");
        goals = world->CreateObject("Goals");
        multiply = world->CreateObject("Bonus X5 Button");
        window->gameBonusCoins.Reset(gamePot);
        window->endBonusCoins.Reset(windowPot);
        window->shotsCount.Reset(shots);
        window->gameBonusPanel.Reset(goals);
        window->levelTexts = {engine::WeakRef<engine::UIText>(title)};
        bonus = Add<BonusControl>("Bonus");
        bonus->bonusUI.Reset(window);
        bonus->money = InterfaceTools::Slot<IMoney>(money);
        bonus->multiplyButton.Reset(multiply);
        // Passes the count on to the window, so the shots text follows this event and changes when
        // the event is raised.
        bonus->onCurrentShotsCountChange.AddListener([this](std::int32_t n) {
            ++shotEvents;
            lastShots = n;
            window->SetShotsCount(n);
        });
        bonus->onInit.AddListener([this] { ++inits; });
        bonus->onMultiplyFailed.AddListener([this] { ++failures; });
        Run();
    }
    void TearDown() override {
        Localizator::Clear();
        PlayHolds::ReleaseAll();
        EconomyFixture::TearDown();
    }
    // What the level target does when a bonus level starts.
    void StartBonusLevel() {
        bonus->SetBonusLevel();
        // Collecting 0 adds no coins but makes the pot counter show "0" from the start.
        bonus->CollectScore(0);
        bonus->SetCurrentShotCount(bonus->GetShotCount());
    }
    // Merges as the chain reports them, with a colour and a value; the tests look at the value.
    void Merge(std::int32_t value) { bonus->CollectScoreEvent(engine::Color::White(), value); }
};

TEST_F(BonusControlTest, SettingUpShowsTheCountersInPlaceOfTheGoals) {
    StartBonusLevel();
    EXPECT_TRUE(bonus->isBonus);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(goals->activeSelf());
    EXPECT_EQ(title->text, "Bonus level");
    EXPECT_EQ(gamePot->text, "0");
    // No count was set here, so 10 is what GetShotCount gives by default.
    EXPECT_EQ(shots->text, "10");
    bonus->SetCurrentShotCount(3);
    EXPECT_EQ(lastShots, 3);
    EXPECT_EQ(shots->text, "3");
    // One event came from StartBonusLevel and one from the change to 3.
    EXPECT_EQ(shotEvents, 2);
}

TEST_F(BonusControlTest, APotOf120PaysAtCompletionAndTheAdvertisementMakesIt600) {
    StartBonusLevel();
    for (std::int32_t v : {16, 32, 64, 8})
        Merge(v);
    // 16 + 32 + 64 + 8 = 120.
    EXPECT_EQ(bonus->coins, 120);
    EXPECT_EQ(gamePot->text, "120");
    EXPECT_EQ(money->GetMoney(), 0) << "nothing is paid before the level ends";

    bonus->Complete();
    EXPECT_EQ(money->GetMoney(), 120);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(PlayHolds::IsHeld("Bonus Window"));
    EXPECT_EQ(windowPot->text, "120");

    bonus->Multiply();
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"bonus_control_multiply"}));
    // The multiplied pot is 120 x 5 = 600. Since 120 was paid at completion, the reward adds the
    // other 480; paying 600 on top would give 720.
    EXPECT_EQ(money->GetMoney(), 600);
    EXPECT_EQ(windowPot->text, "600");
    EXPECT_FALSE(multiply->activeSelf());

    // Once per level, and a second completion pays nothing.
    bonus->Multiply();
    bonus->Complete();
    EXPECT_EQ(money->GetMoney(), 600);
    EXPECT_EQ(rewarded->shown.size(), 1u);
}

TEST_F(BonusControlTest, MergesAfterCompletionLeaveThePotAlone) {
    StartBonusLevel();
    Merge(40);
    bonus->Complete();
    // Both ways of adding to the pot, the merge event and the direct call, must be closed after
    // completion.
    Merge(64);
    bonus->CollectScore(128);
    EXPECT_EQ(bonus->coins, 40);
    EXPECT_EQ(windowPot->text, "40");
    EXPECT_EQ(money->GetMoney(), 40);
}

TEST_F(BonusControlTest, AnOrdinaryLevelCollectsNothingAndNeverCompletes) {
    Merge(64);
    bonus->CollectScore(32);
    bonus->Complete();
    bonus->Multiply();
    EXPECT_EQ(bonus->coins, 0);
    EXPECT_EQ(money->GetMoney(), 0);
    EXPECT_FALSE(window->IsOpen());
    // The goals stay visible because the window never switched to its bonus counters.
    EXPECT_TRUE(goals->activeSelf());
    EXPECT_TRUE(rewarded->shown.empty());
}

// No advertisement ready, or one watched without its reward being earned: the pot stays
// as paid and the offer stays up to try again.
TEST_F(BonusControlTest, AFailedOrDeclinedAdvertisementKeepsThePotAsPaid) {
    // No bonus level has been started yet, so Multiply must not even ask for an advertisement,
    // whatever the answer would be.
    for (Answer answer : {Answer::NotLoaded, Answer::Later}) {
        SCOPED_TRACE(answer == Answer::NotLoaded ? "not loaded" : "declined");
        rewarded->answer = answer;
        rewarded->shown.clear();
        bonus->Multiply();
        EXPECT_TRUE(rewarded->shown.empty()) << "nothing to multiply before the level ends";
    }
    StartBonusLevel();
    Merge(50);
    bonus->Complete();

    rewarded->answer = Answer::NotLoaded;
    bonus->Multiply();
    EXPECT_EQ(failures, 1);
    // Later keeps the reward callback without calling it, which here plays the part of a declined
    // advertisement.
    rewarded->answer = Answer::Later;
    bonus->Multiply();
    EXPECT_EQ(money->GetMoney(), 50);
    EXPECT_EQ(windowPot->text, "50");
    EXPECT_TRUE(multiply->activeSelf());
    // The log counts requests, so the one that was not loaded is included.
    EXPECT_EQ(rewarded->shown.size(), 2u);
}

TEST_F(BonusControlTest, ARewardArrivingAfterTheSceneHasGonePaysNobody) {
    StartBonusLevel();
    Merge(50);
    bonus->Complete();
    rewarded->answer = Answer::Later;
    bonus->Multiply();
    // The callback is still held by the scripted block when the bonus object goes; the frame lets
    // the removal finish before the reward is given.
    world->Destroy(&bonus->gameObject());
    Frames(1);
    ASSERT_TRUE(rewarded->reward);
    rewarded->reward();
    // A reward that still paid would bring the store to 250.
    EXPECT_EQ(money->GetMoney(), 50);
}

TEST_F(BonusControlTest, AHugePotStopsAtTheLargestCoinCount) {
    StartBonusLevel();
    // Together the merges make 4,000,000,000, past the 32-bit limit of 2,147,483,647, so the pot
    // must stop there and not wrap to a negative number.
    Merge(2000000000);
    Merge(2000000000);
    EXPECT_EQ(bonus->coins, 2147483647);
    bonus->Complete();
    bonus->Multiply();
    // Five times the pot would overflow as well, so the multiplied amount is held to the same
    // limit.
    EXPECT_EQ(windowPot->text, "2147483647");
}

TEST_F(BonusControlTest, AStoreWithoutCoinsIsDroppedAtStart) {
    auto* other = Add<engine::UIText>("Not A Store");
    // A text component does not implement IMoney, so the slot has an object but no usable store.
    bonus->money.Reset(other);
    Frames(1);
    StartBonusLevel();
    Merge(10);
    bonus->Complete();
    EXPECT_EQ(bonus->money.Get(), nullptr);
    // Completion must work with an empty slot and still open the window.
    EXPECT_TRUE(window->IsOpen());
}

}  // namespace
}  // namespace game
