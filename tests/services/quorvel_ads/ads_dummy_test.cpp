#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/banner_dummy.h"
#include "services/quorvel_ads/interstitial_dummy.h"
#include "services/quorvel_ads/rewarded_dummy.h"

#include "tests/support/log_capture.h"

namespace quorvel::ads {
namespace {

// Compared as a whole line, so a changed wording or an added prefix fails nearly every test here.
constexpr const char* kWarning = "[IAds] You are using Dummy class now";

// Records warnings and the game's own calls in one journal, so order is visible.
struct AdsDummyTest : ::testing::Test {
    // Must stay declared before `warnings`, whose callback writes into it: members are destroyed
    // in reverse order, so the capture goes first.
    std::vector<std::string> journal;
    support::LogCapture warnings{engine::LogLevel::Warning,
                                 [this](const std::string& line) { journal.push_back(line); }};
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

// The blocks do not exist until Initialize, so GetBanner returns null before it. The loaded
// callback runs inside the call and ahead of the warning, as the journal order shows.
TEST_F(AdsDummyTest, InitializeSetsUpBlocksAndReportsTheFirstInterstitialAtOnce) {
    AdsDummy ads;
    EXPECT_EQ(ads.GetBanner(), nullptr);
    ads.Initialize(PlacementType::test, Note("loaded"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", kWarning}));
    ASSERT_NE(ads.GetBanner(), nullptr);
    ASSERT_NE(ads.GetRewarded(), nullptr);
    ASSERT_NE(ads.GetCurrentInterstitial(), nullptr);
    // Initialize installs a launch condition that answers true. An InterstitialDummy made on its
    // own has none, as the last test shows, so callers must check for an empty function before
    // calling it.
    auto condition = ads.GetCurrentInterstitial()->GetIsInterstitialCanLaunch();
    ASSERT_TRUE(condition);
    EXPECT_TRUE(condition());

    // A second object with an empty callback: the call is skipped instead of throwing
    // std::bad_function_call, and only the warning remains.
    journal.clear();
    AdsDummy noCallback;
    noCallback.Initialize(PlacementType::default_, {}, false);
    EXPECT_EQ(journal, (std::vector<std::string>{kWarning}));
}

TEST_F(AdsDummyTest, RewardIsGrantedBeforeShowRewardReturns) {
    AdsDummy ads;
    ads.Initialize(PlacementType::default_, {}, false);
    journal.clear();
    auto rewarded = ads.GetRewarded();
    EXPECT_TRUE(rewarded->RewardIsLoaded());
    // Both callbacks are given, but only the reward runs, and it runs before ShowReward returns.
    // Code that sets up state after this call would therefore be too late for the reward.
    rewarded->ShowReward("revive", Note("reward"), Note("notLoaded"));
    EXPECT_EQ(journal, (std::vector<std::string>{"reward", kWarning}));

    journal.clear();
    // Either callback may be empty; the show then leaves just its warning.
    rewarded->ShowReward("x2_coins", {}, {});
    EXPECT_EQ(journal, (std::vector<std::string>{kWarning}));
}

TEST_F(AdsDummyTest, InterstitialEndsBeforeShowReturnsAndNeverFails) {
    AdsDummy ads;
    ads.Initialize(PlacementType::default_, {}, false);
    auto interstitial = ads.GetCurrentInterstitial();
    interstitial->SetInterstitialLaunched(Note("launched"));
    journal.clear();
    EXPECT_TRUE(interstitial->InterstitialIsLoaded());
    interstitial->ShowInterstitial("game", Note("onEnd"), Note("onFail"), false);
    // The launched listener comes first, then the caller's end callback, then the warning.
    // "onFail" is missing because the dummy always counts as loaded.
    EXPECT_EQ(journal, (std::vector<std::string>{"launched", "onEnd", kWarning}));

    journal.clear();
    // Setting an empty function removes the earlier listener, so "launched" must not appear again.
    interstitial->SetInterstitialLaunched({});
    interstitial->ShowInterstitial("start", {}, {}, false);
    EXPECT_EQ(journal, (std::vector<std::string>{kWarning}));
}

// The order is the reverse of the other dummies: the warning precedes the load event. The journal
// is not cleared before the request, so the exact match also shows that adding and removing
// listeners here logs nothing.
TEST_F(AdsDummyTest, BannerRequestWarnsThenRaisesOnBannerLoad) {
    BannerDummy banner;
    engine::Connection load = banner.AddOnBannerLoad(Note("load"));
    engine::Connection removed = banner.AddOnBannerLoad(Note("removed"));
    banner.RemoveOnBannerLoad(removed);
    // An empty listener is refused with a connection that is not connected.
    EXPECT_FALSE(banner.AddOnBannerLoad({}).Connected());
    banner.RequestBanner();
    EXPECT_EQ(journal, (std::vector<std::string>{kWarning, "load"}));
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(banner.GetBannerHeight(), 0.0f);
}

TEST_F(AdsDummyTest, OperationsThatDoNothingElseWarnExactlyOnce) {
    AdsDummy ads;
    BannerDummy banner;
    InterstitialDummy interstitial;
    RewardedDummy rewarded;
    PaidListener paid = [](const RevenueReport&, const std::string&, const std::string&) {};
    // Never connected to anything; the Remove operations must accept it and still log their one
    // warning.
    engine::Connection none;
    // Each entry pairs a label for failure messages with one call. The entries that add a listener
    // also expect an unconnected result, since these dummies never raise those events and keep no
    // listener.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"SetPersonalized", [&] { ads.SetPersonalized(true); }},
        {"DisableAds", [&] { ads.DisableAds(); }},
        {"EnableAds", [&] { ads.EnableAds(false); }},
        {"Ads.AddListenerOnPaidEvent",
         [&] { EXPECT_FALSE(ads.AddListenerOnPaidEvent(paid).Connected()); }},
        {"Ads.RemoveListenerOnPaidEvent", [&] { ads.RemoveListenerOnPaidEvent(none); }},
        {"ShowBanner", [&] { banner.ShowBanner(); }},
        {"HideBanner", [&] { banner.HideBanner(); }},
        {"AddBannerShowListener",
         [&] { EXPECT_FALSE(banner.AddBannerShowListener([](bool) {}).Connected()); }},
        {"RemoveBannerShowListener", [&] { banner.RemoveBannerShowListener(none); }},
        {"Banner.SetEnabled", [&] { banner.SetEnabled(false); }},
        {"Banner.AddListenerOnPaidEvent",
         [&] { EXPECT_FALSE(banner.AddListenerOnPaidEvent(paid).Connected()); }},
        {"Banner.RemoveListenerOnPaidEvent", [&] { banner.RemoveListenerOnPaidEvent(none); }},
        {"RequestInterstitial", [&] { interstitial.RequestInterstitial(true); }},
        {"Interstitial.SetEnabled", [&] { interstitial.SetEnabled(true); }},
        {"Interstitial.AddListenerOnPaidEvent",
         [&] { EXPECT_FALSE(interstitial.AddListenerOnPaidEvent(paid).Connected()); }},
        {"Interstitial.RemoveListenerOnPaidEvent",
         [&] { interstitial.RemoveListenerOnPaidEvent(none); }},
        {"RequestRewardedVideo", [&] { rewarded.RequestRewardedVideo(); }},
        {"Rewarded.AddListenerOnPaidEvent",
         [&] { EXPECT_FALSE(rewarded.AddListenerOnPaidEvent(paid).Connected()); }},
        {"Rewarded.RemoveListenerOnPaidEvent", [&] { rewarded.RemoveListenerOnPaidEvent(none); }},
    };
    for (const auto& [name, operation] : operations) {
        // Cleared before each operation, so a missing or doubled warning is blamed on the right
        // entry.
        journal.clear();
        operation();
        EXPECT_EQ(journal, (std::vector<std::string>{kWarning})) << name;
    }
}

TEST_F(AdsDummyTest, PlainValuesNeedNoNetwork) {
    AdsDummy ads;
    Placements p = ads.GetPlacements();
    // Joining the four texts lets one comparison show that each of them is empty.
    EXPECT_EQ(p.Banner + p.Interstitial + p.SplashInterstitial + p.Rewarded, "");
    EXPECT_FALSE(ads.IsPersonalized());
    EXPECT_TRUE(ads.GetAdsEnabled());
    // This setter only stores the flag and logs nothing, unlike EnableAds and DisableAds, which
    // warn.
    ads.SetAdsEnabled(false);
    EXPECT_FALSE(ads.GetAdsEnabled());
    InterstitialDummy interstitial;
    EXPECT_FALSE(interstitial.GetIsInterstitialCanLaunch());
    interstitial.SetIsInterstitialCanLaunch([] { return false; });
    // The second pair of parentheses calls the stored condition; without it the check would only
    // ask whether a function is set.
    EXPECT_FALSE(interstitial.GetIsInterstitialCanLaunch()());
    EXPECT_TRUE(journal.empty()) << "getters and stored properties do not warn";
}

}  // namespace
}  // namespace quorvel::ads
