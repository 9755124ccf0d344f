// The day without ads and the reminders through the real binary: two rewarded videos watched
// in the offer switch ads off for 24 hours, across restarts, until the calendar clock says the
// day is over; leaving the game schedules the reminders and coming back cancels them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-25T10:00:00Z.
constexpr long long kNow = 1'798'192'800;

class GameRun : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-adfree-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// One run on the test's data folder from `now`; the log of this run only.
    nlohmann::json Play(const std::string& script, int frames, long long now,
                        std::vector<std::pair<std::string, std::string>> env = {},
                        bool firstInstall = false) {
        std::ofstream(dir / "play.txt") << script;
        fs::path dump = dir / "play.json";
        std::error_code ec;
        fs::remove(dump, ec);
        fs::remove(dir / "data" / "mergeline.log", ec);
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--seed",
                                         "1",
                                         "--lang",
                                         "en",
                                         "--now",
                                         std::to_string(now),
                                         "--frames",
                                         std::to_string(frames),
                                         "--script",
                                         (dir / "play.txt").string(),
                                         "--dump",
                                         dump.string()};
        support::RunOptions options;
        options.stderrFile = (dir / "stderr.txt").string();
        options.setEnv = std::move(env);
        options.firstInstall = firstInstall;
        support::RunResult r = support::RunBinary(args, options);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        std::ifstream log(dir / "data" / "mergeline.log");
        std::stringstream ss;
        ss << log.rdbuf();
        logText = ss.str();
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }
    std::size_t LogCount(const std::string& part) const {
        std::size_t n = 0;
        for (std::size_t at = logText.find(part); at != std::string::npos;
             at = logText.find(part, at + 1))
            ++n;
        return n;
    }
    /// Where `part` first appears in the log (npos when absent).
    std::size_t LogAt(const std::string& part, std::size_t from = 0) const {
        return logText.find(part, from);
    }

    std::string logText;
};

using AdFreeEndToEndTest = GameRun;

// Each tap waits for its button; those in a window wait out its opening animation too (a
// button still growing into place can move from under the finger).
constexpr const char* kWatchTwo =
    "1 tap Disable Ads Button\n"
    "200 tap Watch Ad Button\n"
    "201 tap Watch Ad Button\n"
    "260 tap Congratulation Close Button\n";

TEST_F(AdFreeEndToEndTest, TwoVideosSwitchAdsOffForADayAcrossARestartThenTheyComeBack) {
    nlohmann::json watched = Play(kWatchTwo, 400, kNow);
    ASSERT_TRUE(watched["adsDisabledUntil"].is_string()) << watched["adsDisabledUntil"];
    std::string until = watched["adsDisabledUntil"];
    EXPECT_EQ(until.substr(0, 18), "2026-12-26T10:00:0") << until;
    EXPECT_EQ(watched["windows"], nlohmann::json::array({"Start Screen"}));
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 1u);
    EXPECT_EQ(LogCount("Ads off: a day without them is running"), 1u);
    EXPECT_NE(watched["preferences"]["TimerController.Timers"].get<std::string>().find(until),
              std::string::npos);

    nlohmann::json splash = Play("", 60, kNow + 3600);
    EXPECT_EQ(splash["adsDisabledUntil"], until) << "under the splash: the stored day";

    // Half a day later the game starts with ads off and no button to offer them away.
    nlohmann::json later = Play("1 tap Disable Ads Button\n", 300, kNow + 12 * 3600);
    EXPECT_EQ(later["adsDisabledUntil"], until);
    EXPECT_EQ(LogCount("Ads off: a day without them is running"), 1u);
    EXPECT_EQ(LogCount("Recreate DisableAds Target Date 12/26/2026 10:00:0"), 1u);
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 0u) << "no button: the tap never lands";

    // The rest of the day passes while the game runs.
    nlohmann::json back =
        Play("200 advance 43200\n300 tap Disable Ads Button\n", 400, kNow + 12 * 3600);
    EXPECT_TRUE(back["adsDisabledUntil"].is_null());
    EXPECT_EQ(LogCount("Ads are back: the day without them is over"), 1u);
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 1u) << "the button is back";
    EXPECT_EQ(back["windows"], nlohmann::json::array({"Start Screen", "Disable Ads Window"}));
}

TEST_F(AdFreeEndToEndTest, ADayThatEndedWhileTheGameWasClosedBringsAdsBackAtStart) {
    Play(kWatchTwo, 300, kNow);
    nlohmann::json next = Play("1 tap Disable Ads Button\n", 300, kNow + 25 * 3600);
    EXPECT_TRUE(next["adsDisabledUntil"].is_null());
    EXPECT_EQ(LogCount("Ads are back: the day without them is over"), 1u);
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 1u);
    EXPECT_FALSE(next["preferences"].contains("TimerController.Timers"));
}

TEST_F(AdFreeEndToEndTest, OneVideoAndARestartStartTheProgressAgain) {
    Play("1 tap Disable Ads Button\n200 tap Watch Ad Button\n", 300, kNow);
    // One more after the restart is 1 of 2 again: the offer stays, no day begins.
    nlohmann::json again =
        Play("1 tap Disable Ads Button\n200 tap Watch Ad Button\n", 300, kNow + 60);
    EXPECT_TRUE(again["adsDisabledUntil"].is_null());
    EXPECT_EQ(again["windows"], nlohmann::json::array({"Start Screen", "Disable Ads Window"}));
}

TEST_F(AdFreeEndToEndTest, ThePlayerWhoHasSeenAnAdIsOfferedTheDayOnceARun) {
    nlohmann::json fresh = Play("", 300, kNow);
    EXPECT_EQ(fresh["windows"], nlohmann::json::array({"Start Screen"})) << "no ad seen yet";
    nlohmann::json seen = Play("0 set InterstitialCounter 1\n", 300, kNow);
    EXPECT_EQ(seen["windows"], nlohmann::json::array({"Start Screen", "Disable Ads Window"}));
    nlohmann::json closed = Play(
        "0 set InterstitialCounter 1\n1 tap Disable Ads Close Button\n"
        "2 tap Play Button\n",
        500, kNow);
    EXPECT_EQ(closed["screen"], "game");
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 1u);

    // On a first install the privacy dialog is answered first; the offer waits for it.
    fs::remove_all(dir / "data");
    Play("0 set InterstitialCounter 1\n", 300, kNow, {}, true);
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 0u);
    fs::remove_all(dir / "data");
    Play("0 set InterstitialCounter 1\n200 tap Accept Button\n", 300, kNow, {}, true);
    EXPECT_EQ(LogCount("DisableAdsWindow Open"), 1u);
}

using RemindersEndToEndTest = GameRun;

TEST_F(RemindersEndToEndTest, LeavingSchedulesTheRemindersAndComingBackCancelsThem) {
    // 10:00 UTC; the reminders are due at 18:00 on the device's clock.
    std::vector<std::pair<std::string, std::string>> utc = {{"TZ", "UTC"}};
    nlohmann::json away = Play("300 pause\n", 400, kNow, utc);
    EXPECT_EQ(LogCount("(ANDROID) Send Notification: "), 2u) << "quitting while away adds none";
    EXPECT_EQ(
        LogCount(
            "(ANDROID) Send Notification: come back for your daily level (26/12/2026 18:00:00)"),
        1u);
    EXPECT_EQ(LogCount("(ANDROID) Send Notification: the chain misses you (28/12/2026 18:00:00)"),
              1u);
    ASSERT_EQ(away["reminders"].size(), 2u);
    EXPECT_EQ(away["reminders"][0]["inDays"], 1);
    EXPECT_EQ(away["reminders"][0]["time"], "18:00:00");
    EXPECT_EQ(away["reminders"][1]["inDays"], 3);
    nlohmann::json file = nlohmann::json::parse(std::ifstream(dir / "data" / "reminders.json"));
    EXPECT_EQ(file["scheduled"].size(), 2u);

    // Back in the game: cancelled; then the quit schedules them again, once.
    nlohmann::json back = Play("300 pause\n350 resume\n", 400, kNow, utc);
    std::size_t start = LogAt("Notifications: ClearAll");
    std::size_t sent = LogAt("(ANDROID) Send Notification: ", start);
    std::size_t cleared = LogAt("Notifications: ClearAll", sent);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(sent, std::string::npos);
    ASSERT_NE(cleared, std::string::npos) << "the return cancels them";
    EXPECT_NE(LogAt("(ANDROID) Send Notification: ", cleared), std::string::npos);
    EXPECT_EQ(LogCount("(ANDROID) Send Notification: "), 4u);
    EXPECT_EQ(back["reminders"].size(), 2u);
}

TEST_F(RemindersEndToEndTest, ADueReminderIsShownWhileTheGameIsAwayWithoutAServiceItIsOneLine) {
    std::vector<std::pair<std::string, std::string>> env = {
        {"TZ", "UTC"}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "no-bus").string()}};
    // Away from 10:00 to past 18:00 the next day.
    nlohmann::json d = Play("300 pause\n310 advance 120000\n", 500, kNow, env);
    EXPECT_EQ(LogCount("Reminder due: Mergeline: Your daily level is waiting"), 1u);
    EXPECT_EQ(LogCount("Reminder due: "), 1u) << "the other is three days away";
    EXPECT_EQ(LogCount("Desktop notifications unavailable ("), 1u);
    ASSERT_EQ(d["reminders"].size(), 1u) << "the shown one is off the schedule";
    EXPECT_EQ(d["reminders"][0]["channel"], "come_back");
}

}  // namespace
