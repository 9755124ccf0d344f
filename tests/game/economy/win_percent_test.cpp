/*
 * Checks the experience side of the end screen: the progress bar, the item a full bar earns and
 * the first item offered free. WinPercent adds the level's percentage to the stored experience and
 * raises events, and the fixture's listeners pass those on to the manager. A full bar moves the
 * manager to the next item, and taking the item, free or for an advertisement, unlocks the one
 * just earned. FirstSkin is tested apart, on a small window of its own.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/economy/economics_info.h"
#include "game/economy/first_skin.h"
#include "game/economy/prefs_keys.h"
#include "game/economy/win_percent.h"

#include "tests/game/economy/percents_fixture.h"

namespace game {
namespace {

using Ints = std::vector<std::int32_t>;

struct WinPercentTest : PercentsFixture {
    EconomicsInfo* info = nullptr;
    WinPercent* win = nullptr;
    Ints starts, targets;
    int nextSkin = 0, achieved = 0, hooked = 0;
    engine::ScopedListener<> onGetSkin;

    void SetUp() override {
        PercentsFixture::SetUp();
        Build(3);
        info = Add<EconomicsInfo>("Economics");
        // One row is enough, since levels outside the table use its ends; Win rewrites that row
        // each time.
        info->info.levels.resize(1);
        win = Add<WinPercent>("Win Percent");
        win->experince = exp;
        win->info = info;
        // The end screen's wiring: a full bar moves on to the next item, taking it unlocks it.
        win->onNextSkin.AddListener([this] {
            ++nextSkin;
            manager->NextTrick();
        });
        // Raised for a free item and for a granted advertisement alike, so unlocking follows one
        // path.
        win->onAchievedSkin.AddListener([this] {
            ++achieved;
            manager->OpenTrick();
        });
        win->onStartPercentsSet.AddListener([this](std::int32_t p) { starts.push_back(p); });
        win->onPercentsSet.AddListener([this](std::int32_t p) { targets.push_back(p); });
        onGetSkin = {WinPercent::onGetSkin, [this] { ++hooked; }};
        Run();
    }
    // Overwrites the stored experience, so each call starts from a known bar whatever the previous
    // win left behind.
    void Win(std::int32_t expBefore, std::int32_t reward) {
        store.SetInt(PrefsKeys::Exp, expBefore);
        info->info.levels[0].ExpPercent = reward;
        win->AddResultPercents();
    }
};

TEST_F(WinPercentTest, TheBarCountsFromTheOldToTheNewExperience) {
    Win(20, 30);
    EXPECT_EQ(starts, (Ints{20}));
    EXPECT_EQ(targets, (Ints{50}));
    EXPECT_EQ(exp->GetExp(), 50);
    EXPECT_EQ(nextSkin, 0);
    EXPECT_EQ(win->reward, 30);
}

// 70 + 30 is exactly 100: the bar is sent to 100 to show it full, while the stored experience is
// already back at 0.
TEST_F(WinPercentTest, AFullBarEarnsTheNextItemAndRaisesTheLevel) {
    std::int32_t level = exp->GetLevel();
    std::int32_t current = manager->GetCurrentTrick();
    Win(70, 30);
    EXPECT_EQ(targets, (Ints{100}));
    EXPECT_EQ(exp->GetExp(), 0);
    EXPECT_EQ(exp->GetLevel(), level + 1);
    EXPECT_EQ(manager->GetCurrentTrick(), current + 1);
    EXPECT_EQ(nextSkin, 1);
}

// 70 + 40 gives 110. The bar goes to 0, the 10 left over are not carried on, and the level still
// rises, but the next-item event needs exactly 100.
TEST_F(WinPercentTest, AGainPastOneHundredWrapsTheBarWithoutAnItem) {
    std::int32_t level = exp->GetLevel();
    Win(70, 40);
    EXPECT_EQ(targets, (Ints{0}));
    EXPECT_EQ(exp->GetExp(), 0);
    EXPECT_EQ(exp->GetLevel(), level + 1);
    EXPECT_EQ(nextSkin, 0);
}

TEST_F(WinPercentTest, TheItemIsTakenFreeOrForAnAdvertisement) {
    Win(90, 10);
    // The win has already moved the manager on, so the unlock must reach the item before the
    // current one, here item 0.
    win->GetItemWithoutAds();
    EXPECT_TRUE(Item(0)->GetUnlocked());
    Win(50, 50);
    rewarded->answer = ScriptedRewarded::Answer::NotLoaded;
    win->GetItemAds();
    EXPECT_FALSE(Item(1)->GetUnlocked()) << "no advertisement, no item";
    rewarded->answer = ScriptedRewarded::Answer::Grant;
    win->GetItemAds();
    EXPECT_TRUE(Item(1)->GetUnlocked());
    // Orders count from zero, so the second item taken has order 1.
    EXPECT_EQ(Item(1)->GetUnlockedOrder(), 1);
    EXPECT_EQ(achieved, 2);
    EXPECT_EQ(hooked, 2);
    // Both requests belong to the second item; the free one asked for nothing.
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"get_new_item", "get_new_item"}));
}

struct FirstSkinTest : EconomyFixture {
    engine::GameObject *window = nullptr, *ads = nullptr, *free = nullptr, *noThanks = nullptr;
    FirstSkin* first = nullptr;
    void SetUp() override {
        EconomyFixture::SetUp();
        window = world->CreateObject("Window End");
        ads = world->CreateObject("Get Item Ads Button", &window->transform());
        free = world->CreateObject("Get Item Free Button", &window->transform());
        noThanks = world->CreateObject("No Thanks", &window->transform());
        // The scene's own layout has the paid button and the refusal text on and the free button
        // off. The first offer turns all three round.
        free->SetActive(false);
        first = window->AddComponent<FirstSkin>();
        first->AdsBtn = ads;
        first->noAdsBtn = free;
        first->noThanksText = noThanks;
        Run();
    }
    // No frame runs in between, so the buttons have to be switched by the activation itself.
    void Reopen() {
        window->SetActive(false);
        window->SetActive(true);
    }
};

TEST_F(FirstSkinTest, OnlyTheFirstOfferIsFree) {
    EXPECT_FALSE(ads->activeSelf());
    EXPECT_TRUE(free->activeSelf());
    EXPECT_FALSE(noThanks->activeSelf());
    // Stores the flag that ends the free offer; the next opening goes by it.
    first->Action();
    EXPECT_EQ(store.GetInt(PrefsKeys::FirstSkinFirstTime, 0), 1);
    Reopen();
    EXPECT_TRUE(ads->activeSelf()) << "shown again in the same scene: the scene's layout";
    EXPECT_FALSE(free->activeSelf());
    EXPECT_TRUE(noThanks->activeSelf());
}

}  // namespace
}  // namespace game
