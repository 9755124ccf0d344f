// The end screen's economy wired as the level scene wires it: a won level pays its coins and
// percent, the bar counts, a full bar earns the next item and the first one is free.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_ui.h"
#include "game/economy/economics_info.h"
#include "game/economy/first_skin.h"
#include "game/economy/money_store.h"
#include "game/economy/percent_ui.h"
#include "game/economy/prefs_keys.h"
#include "game/economy/win_coins.h"
#include "game/economy/win_percent.h"
#include "game/level/play_holds.h"

#include "tests/game/economy/percents_fixture.h"

namespace game {
namespace {

// Holds the stores, the bar, the offer and its two buttons, all owned by the world, so the raw
// pointers are valid until the base TearDown resets it.
struct EndScreenFlowTest : PercentsFixture {
    MoneyStore* money = nullptr;
    EconomicsInfo* info = nullptr;
    WinCoins* winCoins = nullptr;
    WinPercent* winPercent = nullptr;
    PercentUI* bar = nullptr;
    FirstSkin* first = nullptr;
    engine::UIText* coinText = nullptr;
    engine::GameObject *offer = nullptr, *freeButton = nullptr, *adsButton = nullptr;

    engine::UIText* Text(const std::string& name) { return Add<engine::UIText>(name); }
    void SetUp() override {
        PercentsFixture::SetUp();
        // Three items with one free at the start, so the current index is 1 after the first frame
        // and two items are left to earn.
        Build(3, 1);
        money = Add<MoneyStore>("Money");
        coinText = Text("Coin Counter");
        coinText->text = "0";
        auto* counter = coinText->gameObject().AddComponent<CoinUI>();
        counter->coins = coinText;
        money->coinsUI = {engine::WeakRef<engine::Component>(counter)};

        info = Add<EconomicsInfo>("Economics");
        // Level 0 pays 30 coins and 60 percent, level 1 pays 20 coins and 40 percent. Together
        // they fill the bar exactly: 60 + 40 = 100.
        for (std::int32_t percent : {60, 40}) {
            LevelRewardInfo r;
            r.Coins = percent / 2;
            r.ExpPercent = percent;
            info->info.levels.push_back(r);
        }
        winCoins = Add<WinCoins>("Win Coins");
        winCoins->money = money;
        winCoins->info = info;
        winCoins->coins = Text("Win Coins Text");

        bar = Add<PercentUI>("Percent Bar");
        bar->tricks = manager;
        bar->percent = Text("Percent Text");
        bar->preview = Add<engine::Image>("Preview");

        winPercent = Add<WinPercent>("Win Percent");
        winPercent->experince = exp;
        winPercent->info = info;

        offer = world->CreateObject("Item Offer");
        adsButton = world->CreateObject("Get Item Ads Button", &offer->transform());
        freeButton = world->CreateObject("Get Item Free Button", &offer->transform());
        freeButton->SetActive(false);
        // The offer is hidden before the first frame and appears when the next-item event fires.
        // Its buttons are children, so each keeps its own active flag while the parent is hidden.
        offer->SetActive(false);
        first = offer->AddComponent<FirstSkin>();
        first->AdsBtn = adsButton;
        first->noAdsBtn = freeButton;

        // The wiring.
        winPercent->onStartPercentsSet.AddListener(
            [this](std::int32_t p) { bar->SetStartPercent(p); });
        // Start and target reach the bar through separate events, so the bar needs no reference to
        // the component that computes them.
        winPercent->onPercentsSet.AddListener([this](std::int32_t p) { bar->SetPercent(p); });
        // A full bar first advances the progression, then shows the offer. The item counts as
        // earned here but stays locked until it is taken.
        winPercent->onNextSkin.AddListener([this] {
            manager->NextTrick();
            offer->SetActive(true);
        });
        // Both ways of taking an item end here. OpenTrick unlocks what NextTrick earned, and
        // Action marks the free offer as used, which is why the following offer shows the ads
        // button.
        winPercent->onAchievedSkin.AddListener([this] {
            manager->OpenTrick();
            first->Action();
            offer->SetActive(false);
        });
        Run();
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();
        PercentsFixture::TearDown();
    }
    /// Level `index` is played and won; the end window holds the game while it counts.
    void WinLevel(std::int32_t index) {
        // The level has to be set before any result is added, since the rewards are looked up in
        // the table by the current level.
        info->SetCurrentLevel(index);  // the level's start event
        PlayHolds::Hold("Window End");
        winCoins->AddResultCoins();
        // The percents are added before the launch because their events give the bar its start and
        // target.
        winPercent->AddResultPercents();
        bar->ExternalLaunch();
        // Frames are stepped while the hold is active, so the coin counter and the bar must count
        // on time that the hold does not stop. 0.6 seconds is 36 frames.
        Seconds(0.6f);
        winCoins->Take();
        PlayHolds::Release("Window End");
    }
};

TEST_F(EndScreenFlowTest, TwoWinsFillTheBarAndTheFirstItemIsFree) {
    EXPECT_EQ(manager->GetCurrentTrick(), 1) << "one item is free from the start";
    WinLevel(0);
    EXPECT_EQ(coinText->text, "30");
    EXPECT_EQ(bar->percent->text, "60%");
    EXPECT_FALSE(offer->activeSelf());

    // The second win brings the coins to 30 + 20 = 50 and the experience to 100, which raises the
    // player level from 1 to 2.
    WinLevel(1);
    EXPECT_EQ(coinText->text, "50");
    EXPECT_EQ(bar->perc, 100);
    EXPECT_EQ(exp->GetLevel(), 2);
    ASSERT_TRUE(offer->activeSelf()) << "a full bar offers the item";
    EXPECT_TRUE(freeButton->activeSelf());
    EXPECT_FALSE(adsButton->activeSelf());
    winPercent->GetItemWithoutAds();
    EXPECT_TRUE(Item(1)->GetUnlocked());
    EXPECT_EQ(manager->GetCurrentTrick(), 2);

    // The same two levels are won again to fill the bar a second time, now for the third and last
    // item.
    WinLevel(0);
    WinLevel(1);
    ASSERT_TRUE(offer->activeSelf());
    EXPECT_TRUE(adsButton->activeSelf()) << "later items cost an advertisement";
    EXPECT_FALSE(freeButton->activeSelf());
    // The scripted rewarded block answers Grant by default, so the reward arrives inside this call
    // and no frame has to be stepped.
    winPercent->GetItemAds();
    EXPECT_TRUE(manager->IsAllUnlocked());
    // Four wins paid 30 + 20 + 30 + 20 = 100 coins. Taking items cost none of them.
    EXPECT_EQ(store.GetInt(PrefsKeys::Money, 0), 100);
}

}  // namespace
}  // namespace game
