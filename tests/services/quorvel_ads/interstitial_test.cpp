/*
 * Checks the life of an interstitial block: the first load that releases start-up, the show with
 * its end or fail callback, and the reload from the regular unit after the close. Analytics lines
 * and callbacks go into the same journal, so one comparison covers both their content and their
 * order. Work that finishes later needs a Settle before it can be checked, while refusals and
 * failures are checked right after the call because they answer synchronously.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/interstitial.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"
#include "tests/support/log_capture.h"

namespace quorvel::ads {
namespace {

struct InterstitialTest : AdBlockFixture {
    std::unique_ptr<Interstitial> block;
    int startups = 0;

    void Make() {
        block = std::make_unique<Interstitial>(
            "splash-unit", "int-unit", analytics, [this] { ++startups; }, *network, world);
    }
    // The argument picks the unit: true loads from splash-unit, false from int-unit. ASSERT_TRUE
    // returns from this helper only, which is also why the helper has to be void.
    void Loaded(bool isSplash = false) {
        Make();
        block->RequestInterstitial(isSplash);
        Settle();
        ASSERT_TRUE(block->InterstitialIsLoaded());
    }
};

TEST_F(InterstitialTest, StartUpHearsTheFirstLoadOnceWhetherFilledOrNot) {
    const std::vector<std::pair<float, std::string>> cases = {
        {1.0f, "[IAnalytics] InterstitialAdOnOnAdLoaded"},
        {0.0f, "[IAnalytics] InterstitialAdOnOnAdFailedToLoad"}};
    for (const auto& [fill, line] : cases) {
        std::vector<std::string> lines;
        // Declared after lines, so the capture is destroyed first and its callback does not
        // outlive the vector it writes to.
        support::LogCapture capture{engine::LogLevel::Info,
                                    [&lines](const std::string& l) { lines.push_back(l); }};
        // The old block was built on the old network, so it goes before MakeNetwork is called.
        block.reset();
        startups = 0;
        sdk::ads::AdNetworkSettings settings;
        settings.fillRate = fill;
        MakeNetwork(settings);
        Make();
        block->RequestInterstitial(false);
        EXPECT_EQ(startups, 0);
        Settle();
        // A second full load gives start-up another chance to fire; the count must stay at 1.
        block->RequestInterstitial(false);
        Settle();
        EXPECT_EQ(startups, 1) << line;
        EXPECT_EQ(lines.empty() ? "" : lines.front(), line);
    }
}

// With ads disabled, start-up is released inside the request itself, so no Settle is needed. The
// show then calls only the fail callback, without even the ad_int_trig line.
TEST_F(InterstitialTest, DisabledReleasesStartUpAtOnceAndFailsShowsWithoutEvents) {
    Make();
    block->SetEnabled(false);
    block->RequestInterstitial(false);
    EXPECT_EQ(startups, 1);
    block->ShowInterstitial("game", Note("end"), Note("fail"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail"}));
}

TEST_F(InterstitialTest, AShownAdClosesOnTheMainLoopAndTheNextComesFromTheRegularUnit) {
    Loaded(true);  // as after EnableAds(true)
    block->SetInterstitialLaunched(Note("launched"));
    block->ShowInterstitial("startscreen", Note("end"), Note("fail"), false);
    Settle(0);  // the ad runs a while: its revenue is in before the player closes it
    ASSERT_NE(block->ShowingAd(), nullptr);
    block->ShowingAd()->Finish(true);
    Settle(0);
    // The first three analytics lines name splash-unit, the ad that was shown. By the time the
    // close is reported the block has moved on to its next unit, so ad_int_show names int-unit.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "ad_int_trig placement_id=splash-unit to_screen=startscreen", "launched",
                           "ad_int_start placement_id=splash-unit to_screen=startscreen",
                           "ad_int_paid placement_id=splash-unit price=0.008 to_screen=startscreen",
                           "ad_int_show placement_id=int-unit to_screen=startscreen", "end"}));
    EXPECT_FALSE(analytics.offMainLoop);
    EXPECT_EQ(engine::Prefs::GetInt("InterstitialCounter"), 1);
    EXPECT_EQ(Dispatchers("I Dispatcher") + Dispatchers("P Dispatcher"), 0u);
    Settle();
    EXPECT_TRUE(block->InterstitialIsLoaded());
    EXPECT_EQ(block->CurrentUnit(), "int-unit");
}

TEST_F(InterstitialTest, RefusedByThePacingEndsAtOnceWithoutEvents) {
    Loaded();
    bool allow = true;
    // The hook is asked again at show time: it answers true when installed, and the later change
    // to false is what refuses the show. A refusal calls end, not fail, so the caller carries on
    // as if the ad had closed.
    block->SetIsInterstitialCanLaunch([&allow] { return allow; });
    allow = false;
    block->ShowInterstitial("game", Note("end"), Note("fail"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
    journal.clear();
    block->ShowInterstitial("game", Note("end"), Note("fail"), true);  // skips the pacing
    EXPECT_EQ(journal.front(), "ad_int_trig placement_id=int-unit to_screen=game");
}

// The show follows the request without a Settle, so the load is still under way. Unlike a refusal
// by the pacing, this is reported: trig, then fail, then the caller's callback.
TEST_F(InterstitialTest, NothingLoadedFailsTheShow) {
    Make();
    block->RequestInterstitial(false);
    block->ShowInterstitial("game", Note("end"), Note("fail"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"ad_int_trig placement_id=int-unit to_screen=game",
                                                 "ad_int_fail placement_id=int-unit to_screen=game",
                                                 "fail"}));
    Settle();
    EXPECT_EQ(Dispatchers("I Dispatcher") + Dispatchers("P Dispatcher"), 0u);
}

}  // namespace
}  // namespace quorvel::ads
