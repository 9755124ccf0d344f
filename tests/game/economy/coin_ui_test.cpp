/*
 * Checks how the coin counter follows the money store: it binds at start, counts from the shown
 * number to the new balance and lets go when destroyed. The fixture seeds a balance of 40 and puts
 * the view in the store's slot before Run, because binding happens in the start frame. Time then
 * passes through stepped frames.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/economy/coin_ui.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/economy/prefs_keys.h"
#include "game/level/play_holds.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

struct CoinUITest : EconomyFixture {
    MoneyStore* money = nullptr;
    CoinUI* view = nullptr;
    engine::UIText* text = nullptr;
    void SetUp() override {
        EconomyFixture::SetUp();
        store.SetInt(PrefsKeys::Money, 40);
        text = Add<engine::UIText>("Coins");
        text->text = "0";
        view = text->gameObject().AddComponent<CoinUI>();
        view->coins = text;
        money = Add<MoneyStore>("Money");
        money->coinsUI = {InterfaceTools::Slot<ICoinUI>(view)};
    }
    void TearDown() override {
        // Holds are released through a static call and outlive the world, so one left behind would
        // reach the next test.
        PlayHolds::ReleaseAll();
        EconomyFixture::TearDown();
    }
};

TEST_F(CoinUITest, CountsFromTheShownNumberToEachNewBalance) {
    Run();
    EXPECT_EQ(view->money(), money) << "the store binds its views at start";
    Seconds(0.25f);
    int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 40) << "counting, not jumping";
    Seconds(0.3f);
    EXPECT_EQ(text->text, "40");

    view->AnimationsDelay = 1;
    // 40 plus the largest 32-bit value saturates, so the text must end at exactly 2147483647.
    money->AddMoney(2147483647);
    Seconds(0.9f);
    EXPECT_EQ(text->text, "40") << "waits for the other animation";
    Seconds(0.7f);
    EXPECT_EQ(text->text, "2147483647") << "a large balance lands exactly";
    EXPECT_EQ(view->AnimationsDelay, 0);
}

TEST_F(CoinUITest, CountsWhileAWindowHoldsTheGameAndOnlyTheFirstStoreBinds) {
    Run();
    PlayHolds::Hold("Window End");
    world->BeginBuild();
    MoneyStore* other = Add<MoneyStore>("Other Money");
    Run();
    // The view already has its store, so this later call must leave the first binding in place.
    view->SetMoney(other);
    EXPECT_EQ(view->money(), money);
    money->AddMoney(60);
    Seconds(0.6f);
    EXPECT_EQ(text->text, "100");
}

TEST_F(CoinUITest, ADestroyedViewStopsListening) {
    Run();
    world->Destroy(&text->gameObject());
    // A frame has to pass before the destruction is complete and the listener count can be trusted
    // to have dropped.
    Frames(1);
    money->AddMoney(5);  // would touch the dead view
    Frames(40);
    EXPECT_EQ(money->onChange.Count(), 0u);
}

}  // namespace
}  // namespace game
