/*
 * Checks how a won level turns into coins, and how advertisements double that win or pay a fixed
 * sum. EconomicsInfo picks the table row for the level, WinCoins pays it into MoneyStore, shows it
 * on the label and reports it, and AddMoneyForAds pays its own count. The fixtures drive both
 * through a scripted rewarded block, whose answer is set before each request. Payment comes with
 * AddResultCoins, so Take only has to report.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/ui_text.h"
#include "game/economy/add_money_for_ads.h"
#include "game/economy/economics_info.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/economy/prefs_keys.h"
#include "game/economy/win_coins.h"
#include "services/quorvel_ads/rewarded_dummy.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

// Experience is a tenth of the coins, cut to a whole number (25 gives 2), so a test can tell that
// both values come from the same row.
RewardsInfo Table(std::vector<std::int32_t> coins) {
    RewardsInfo info;
    for (std::int32_t c : coins) {
        LevelRewardInfo r;
        r.Coins = c;
        r.ExpPercent = c / 10;
        info.levels.push_back(r);
    }
    return info;
}

// Levels index the table from zero: level 1 in a table of 10, 20, 30 pays 20.
TEST(EconomicsInfo, LevelsOutsideTheTableUseItsEnds) {
    engine::World world;
    auto* info = world.CreateObject("Economics")->AddComponent<EconomicsInfo>();
    info->info = Table({10, 20, 30});
    std::vector<std::int32_t> heard;
    info->onSetLevel.AddListener([&](std::int32_t l) { heard.push_back(l); });
    struct Case {
        std::int32_t level, current, coins;
    };
    // Level 7 is held at the last row, 2, and level -3 at row 0.
    for (Case c : {Case{1, 1, 20}, Case{7, 2, 30}, Case{-3, 0, 10}}) {
        info->SetCurrentLevel(c.level);
        EXPECT_EQ(info->GetLevel(), c.current);
        EXPECT_EQ(info->GetReward(), c.coins);
        EXPECT_EQ(info->GetPercentExpo(), c.coins / 10);
    }
    EXPECT_EQ(heard, (std::vector<std::int32_t>{1, 7, -3})) << "the level as given";
    info->info = Table({5});
    EXPECT_EQ(info->GetReward(), 5) << "clamped again against a shorter table";
    // Without rows there is no end to clamp to, so the lookup needs its own answer for this case.
    info->info.levels.clear();
    EXPECT_EQ(info->GetReward(), 0) << "an empty table pays nothing";
}

// The saved Level is 3 while EconomicsInfo stands at level 1. Reports carry the first and coins
// come from the second, so mixing them up shows in the pairs.
struct WinCoinsTest : EconomyFixture {
    MoneyStore* money = nullptr;
    EconomicsInfo* info = nullptr;
    WinCoins* win = nullptr;
    engine::UIText* label = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> reported;
    int x2 = 0, doubled = 0;
    // The two analytics events are static and outlive a test, so their listeners are held by
    // scoped members that end with the fixture.
    engine::ScopedListener<std::int32_t, std::int32_t> onWin;
    engine::ScopedListener<> onX2;

    void SetUp() override {
        EconomyFixture::SetUp();
        store.SetInt(PrefsKeys::Level, 3);
        money = Add<MoneyStore>("Money");
        info = Add<EconomicsInfo>("Economics");
        info->info = Table({25, 40});
        info->SetCurrentLevel(1);
        label = Add<engine::UIText>("Win Coins Text");
        // WinCoins sits on the label's own object, so destroying that object removes the component
        // too.
        win = label->gameObject().AddComponent<WinCoins>();
        win->money = money;
        win->info = info;
        win->coins = label;
        win->onDouble.AddListener([this] { ++doubled; });
        onWin = {WinCoins::OnGameWinMoney,
                 [this](std::int32_t l, std::int32_t c) { reported.emplace_back(l, c); }};
        onX2 = {WinCoins::onX2Analytics, [this] { ++x2; }};
        Run();
    }
};

TEST_F(WinCoinsTest, PaysTheLevelsCoinsAndReportsThemOnTake) {
    // Level 1 selects the second row, 40 coins, and they are paid here, before Take.
    win->AddResultCoins();
    EXPECT_EQ(money->GetMoney(), 40);
    EXPECT_EQ(label->text, "+40");
    win->Take();
    EXPECT_EQ(reported, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 40}}));
}

// Trace: 40 is paid, the first doubling pays 40 more and raises the reward to 80, the second pays
// 80 more and raises it to 160. The balance and the reward therefore stay equal.
TEST_F(WinCoinsTest, EachDoublingPaysTheCurrentRewardAgainAndDoublesIt) {
    win->AddResultCoins();
    win->Double();
    EXPECT_EQ(money->GetMoney(), 80);
    EXPECT_EQ(label->text, "+80");
    win->Double();
    EXPECT_EQ(money->GetMoney(), 160);
    EXPECT_EQ(label->text, "+160");
    EXPECT_EQ(win->reward, 160);
    EXPECT_EQ(doubled, 2);
    EXPECT_EQ(x2, 2);
    win->Take();
    // A doubling sends its own report with the new total, not with the amount just added.
    EXPECT_EQ(reported, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 80}, {3, 160}}))
        << "Take adds no report after a doubling";
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"x2_coins", "x2_coins"}));
}

TEST_F(WinCoinsTest, NoAdvertisementOrALateOneAfterTheScreenWentPaysNothing) {
    win->AddResultCoins();
    rewarded->answer = ScriptedRewarded::Answer::NotLoaded;
    win->Double();
    EXPECT_EQ(money->GetMoney(), 40);
    rewarded->answer = ScriptedRewarded::Answer::Later;
    // The block keeps the callback instead of running it, so the test can answer once the screen
    // has been destroyed.
    win->Double();
    world->Destroy(&label->gameObject());
    // Destruction takes effect as the frame runs, so without it the component would still be there
    // to be paid.
    Frames(1);
    rewarded->reward();
    EXPECT_EQ(money->GetMoney(), 40);
    EXPECT_EQ(x2, 0);
}

TEST_F(WinCoinsTest, TheDoNothingAdvertisementGrantsAtOnce) {
    // Replaces the scripted block, so the payment below depends on the dummy calling the reward
    // inside the request.
    ads->SetRewarded(std::make_shared<quorvel::ads::RewardedDummy>());
    win->AddResultCoins();
    win->Double();
    EXPECT_EQ(money->GetMoney(), 80);
}

// The label doubles as the button's object, and addCount must be set before Run because the text
// is expected right after the start.
struct AddMoneyForAdsTest : EconomyFixture {
    MoneyStore* money = nullptr;
    AddMoneyForAds* button = nullptr;
    engine::UIText* label = nullptr;
    void SetUp() override {
        EconomyFixture::SetUp();
        money = Add<MoneyStore>("Money");
        label = Add<engine::UIText>("Add Money Button");
        button = label->gameObject().AddComponent<AddMoneyForAds>();
        button->money = money;
        button->moneyCount = label;
        button->addCount = 150;
        Run();
    }
};

TEST_F(AddMoneyForAdsTest, PaysItsCountForAWatchedAdvertisement) {
    EXPECT_EQ(label->text, "+150");
    int events = 0, analytics = 0;
    button->onAddMoneyAds.AddListener([&] { ++events; });
    engine::ScopedListener<> hook(AddMoneyForAds::onMoneyAddAnalytics, [&] { ++analytics; });
    std::vector<std::string> lines;
    int sink =
        engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    // The scripted block grants by default, so this first press is the one that pays.
    button->AddMoney();
    rewarded->answer = ScriptedRewarded::Answer::NotLoaded;
    button->AddMoney();
    // The sink refers to the local list of lines, so it has to go before the test returns.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(money->GetMoney(), 150);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(analytics, 1);
    // Both presses ask for an advertisement, though only one of them paid and raised the events.
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"add_money", "add_money"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(ADS) Add Money 150"), lines.end());
}

}  // namespace
}  // namespace game
