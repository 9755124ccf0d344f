// The simulated ad networks through the real binary: the revive paid by a rewarded card, the
// card closed early, a network that fills nothing or never answers, the alternative network.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class AdsEndToEndTest : public ::testing::Test {
protected:
    support::TempDir dir{"mergeline-e2e-ads"};
    std::string log;

    // Runs `script` headless with `extra` arguments and returns the dump; `log` gets the log.
    nlohmann::json Play(const std::string& script, int frames, std::vector<std::string> extra) {
        const fs::path data = dir.Path() / "data";
        // "--keep-data" (ours, not the game's): the same installation opened again.
        auto keep = std::find(extra.begin(), extra.end(), "--keep-data");
        if (keep != extra.end()) {
            extra.erase(keep);
        } else {
            fs::remove_all(data);
        }
        std::ofstream(dir.Path() / "play.txt") << script;
        const fs::path dump = dir.Path() / "play.json";
        fs::remove(dump);
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         data.string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--script",
                                         (dir.Path() / "play.txt").string(),
                                         "--dump",
                                         dump.string()};
        // A player taught on an earlier day: the first level's tutorial would hold play.
        args.insert(args.end(), {"--set", "Tutor.Step.=5"});
        args.insert(args.end(), extra.begin(), extra.end());
        support::RunResult r = support::RunBinary(args, {.stderrFile = dir.File("stderr.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        std::ifstream in(data / "mergeline.log");
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }
    static int Pref(const nlohmann::json& d, const char* key) {
        const nlohmann::json& prefs = d["preferences"];
        return prefs.contains(key) ? prefs[key].get<int>() : 0;
    }
    static bool HasWindow(const nlohmann::json& d, const char* name) {
        for (const auto& w : d["windows"])
            if (w == name) return true;
        return false;
    }

    // Nobody shoots, so the chain gets through and the revive window comes up; each tap waits
    // for its button.
    static constexpr const char* kRevive = "200 tap Play Button\n201 tap Revive Button\n";
    // Short cards keep the runs short.
    static constexpr const char* kQuickCards = "reward=2,interstitial=1";
};

TEST_F(AdsEndToEndTest, ARewardedCardWatchedToTheEndRevives) {
    // The full 15 s card outlasts the revive's 7 s countdown, which waits for it.
    const nlohmann::json d = Play(kRevive, 3400, {"--ads", "on"});
    EXPECT_EQ(d["lost"], false);
    EXPECT_EQ(Pref(d, "RewardedCounter"), 1);
    EXPECT_FALSE(HasWindow(d, "End Window"));
    EXPECT_FALSE(d["chain"].empty());
    EXPECT_NE(log.find("Ads on the main network"), std::string::npos);
}

TEST_F(AdsEndToEndTest, ACardClosedEarlyGrantsNothingAndTheLevelIsLost) {
    // The revive countdown waits while the card is up and goes on after it; at its end an
    // interstitial plays, then the level is lost.
    const nlohmann::json d =
        Play(std::string(kRevive) + "202 tap Ad Close\n", 3000, {"--ads", kQuickCards});
    EXPECT_EQ(d["lost"], true);
    EXPECT_EQ(Pref(d, "RewardedCounter"), 0);
    EXPECT_TRUE(HasWindow(d, "End Window"));
}

TEST_F(AdsEndToEndTest, WithNothingFilledTheReviveIsNotOffered) {
    const nlohmann::json d = Play(kRevive, 2600, {"--ads", "fill=0"});
    EXPECT_EQ(d["lost"], true);
    EXPECT_TRUE(HasWindow(d, "End Window"));
    EXPECT_FALSE(HasWindow(d, "Revive Window"));
    EXPECT_EQ(Pref(d, "RewardedCounter"), 0);
    EXPECT_NE(log.find("[IAnalytics] InterstitialAdOnOnAdFailedToLoad"), std::string::npos);
}

TEST_F(AdsEndToEndTest, ADeclinedReviveEndsBehindAPacedInterstitial) {
    // Over 30 s since the first open and two taps since (one under the splash, then Play):
    // the interstitial plays, then the level is lost. Without the extra tap it is paced away.
    const std::string decline = "200 tap Play Button\n201 tap No Thanks Button\n";
    nlohmann::json d =
        Play("100 press 270 480\n101 release 270 480\n" + decline, 2700, {"--ads", "on"});
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 1);
    EXPECT_EQ(d["lost"], true);
    d = Play(decline, 2700, {"--ads", "on"});
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 0);
    EXPECT_EQ(d["lost"], true);
}

TEST_F(AdsEndToEndTest, RussianPlaysOnTheAlternativeNetwork) {
    const nlohmann::json d = Play(kRevive, 3000, {"--ads", kQuickCards, "--lang", "ru"});
    EXPECT_NE(log.find("Ads on the alternative network (code 'ru', yandex_ads_settings.json)"),
              std::string::npos);
    EXPECT_NE(log.find("[IAds] Initialize Ads With default"), std::string::npos);
    EXPECT_EQ(d["lost"], false);
    EXPECT_EQ(Pref(d, "RewardedCounter"), 1);
}

TEST_F(AdsEndToEndTest, ANetworkThatNeverAnswersHoldsTheSplashOnlyToTheLimit) {
    // Loads take a minute: the first interstitial is not back before the splash must go.
    const nlohmann::json d = Play("", 700, {"--ads", "delay=60"});
    EXPECT_EQ(d["screen"], "startscreen");
    EXPECT_NE(log.find("Start-up still waiting for ads after 8 s"), std::string::npos);
    EXPECT_EQ(log.find("All Sequence Initialized"), std::string::npos);
    // An answering network lets the splash go after its animation, long before.
    const nlohmann::json quick = Play("", 200, {"--ads", "on"});
    EXPECT_EQ(quick["screen"], "startscreen");
    EXPECT_NE(log.find("All Sequence Initialized"), std::string::npos);
}

TEST_F(AdsEndToEndTest, NoInterstitialOnTheFirstOpenTheNextOpenIsPaced) {
    // Taps under the splash count, yet a new installation's first open shows nothing: its
    // pacing starts there.
    const std::string taps =
        "20 press 270 480\n21 release 270 480\n40 press 270 480\n"
        "41 release 270 480\n";
    nlohmann::json d = Play(taps, 400, {"--ads", "on"});
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 0);
    EXPECT_EQ(d["screen"], "startscreen");
    ASSERT_TRUE(d["preferences"].contains("Interstitial_Timer"));
    // A minute later, the next open's splash plays its interstitial after the same taps.
    d = Play(taps, 400, {"--ads", "on", "--keep-data", "--clock-offset", "60"});
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 1);
}

TEST_F(AdsEndToEndTest, CoinsDoubleOnlyForAWatchedCard) {
    // Level 1 is won by its first merge: the test sequence puts 16, 8, 4, 2 on the path and
    // an 8 inserted next to the 8 makes 16, its only target.
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets / "levels");
    std::ofstream(assets / "level_target.json")
        << R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})";
    nlohmann::json level = nlohmann::json::parse(
        std::ifstream(fs::path(MERGELINE_ASSET_DIR) / "levels/level_01.json"));
    level["TargetBallsValues"] = {16};
    std::ofstream(assets / "levels/level_01.json") << level.dump();
    const std::string win =
        "1 tap Play Button\n400 insert 8 2 right\n401 tap Double Coins Button\n";
    const std::vector<std::string> a = {"--assets", assets.string(), "--ads"};
    auto run = [&](const std::string& script, const char* ads) {
        std::vector<std::string> extra = a;
        extra.push_back(ads);
        return Play(script, 1400, extra);
    };
    const int single = run("1 tap Play Button\n400 insert 8 2 right\n", kQuickCards)["coins"];
    ASSERT_GT(single, 0);
    EXPECT_EQ(run(win, kQuickCards)["coins"], 2 * single) << "watched to the end";
    EXPECT_EQ(run(win + "402 tap Ad Close\n", kQuickCards)["coins"], single) << "closed early";
    EXPECT_EQ(run(win, "fill=0")["coins"], single) << "nothing to show";
}

// Two rewarded cards watched in the disable-ads window switch the real networks off for a
// day: no interstitial between levels, no banner under the end window; a day later both are
// back.
TEST_F(AdsEndToEndTest, TwoWatchedCardsSwitchTheNetworksOffForADay) {
    const std::string now = "1798192800";  // 2026-12-25T10:00:00Z
    const std::vector<std::string> quick = {"--ads", kQuickCards, "--now", now};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), quick.begin(), quick.end());
        return more;
    };
    nlohmann::json d = Play(
        // The second tap comes once the first card has closed and the next has loaded.
        "1 tap Disable Ads Button\n200 tap Watch Ad Button\n500 tap Watch Ad Button\n"
        "800 tap Congratulation Close Button\n",
        1000, quick);
    ASSERT_TRUE(d["adsDisabledUntil"].is_string()) << d["adsDisabledUntil"];
    EXPECT_EQ(Pref(d, "RewardedCounter"), 2);
    EXPECT_EQ(d["bannerShown"], false);

    // Later that day: a declined revive would end behind a paced interstitial (see above) and
    // the end window would show the banner; with ads off neither comes.
    const std::string lose =
        "100 press 270 480\n101 release 270 480\n200 tap Play Button\n201 tap No Thanks Button\n";
    d = Play(lose, 2700, with({"--keep-data", "--clock-offset", "3600"}));
    EXPECT_EQ(d["lost"], true);
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 0);
    EXPECT_EQ(d["bannerShown"], false);
    EXPECT_TRUE(d["adsDisabledUntil"].is_string());

    // The day runs out while the game is open: the same loss plays its interstitial and the
    // banner is back under the end window.
    d = Play("50 advance 86400\n" + lose, 2700, with({"--keep-data", "--clock-offset", "7200"}));
    EXPECT_TRUE(d["adsDisabledUntil"].is_null());
    EXPECT_NE(log.find("Ads are back: the day without them is over"), std::string::npos);
    EXPECT_EQ(d["lost"], true);
    EXPECT_EQ(Pref(d, "InterstitialCounter"), 1);
    EXPECT_EQ(d["bannerShown"], true);
}

TEST_F(AdsEndToEndTest, ABadAdsChoiceIsRefusedInOneLine) {
    support::RunResult r = support::RunBinary({"--headless", "--ads", "fill=2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find("--ads: fill=2: 2 is outside 0 to 1"), std::string::npos)
        << r.stderrText;
}

}  // namespace
