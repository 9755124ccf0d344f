// Coins, experience and the percent bar through the real binary: a won level pays, the
// end window's buttons pay more, and a restart keeps it all.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"

namespace {

namespace fs = std::filesystem;

class EconomyEndToEndTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path assets;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-economy-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Levels 1 and 2 are won by their first merge: the test sequence puts 16, 8, 4, 2 on the
        // path and an 8 inserted next to the 8 makes 16, the only target.
        assets = dir / "assets";
        Write(assets / "level_target.json",
              R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
        for (const char* file : {"level_01.json", "level_02.json"}) {
            std::ifstream in(fs::path(MERGELINE_ASSET_DIR) / "levels" / file);
            nlohmann::json level = nlohmann::json::parse(in);
            level["TargetBallsValues"] = {16};
            Write(assets / "levels" / file, level.dump());
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    /// Runs `script` headless for `frames` on the test's data folder and returns the dump.
    nlohmann::json Play(const std::string& script, int frames) {
        Write(dir / "play.txt", script);
        fs::path dump = dir / "play.json";
        fs::remove(dump);
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--seed",
                                         "1",
                                         "--assets",
                                         assets.string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--script",
                                         (dir / "play.txt").string(),
                                         "--dump",
                                         dump.string()};
        support::RunResult r =
            support::RunBinary(args, {.stderrFile = (dir / "stderr.txt").string()});
        EXPECT_TRUE(r.exitCode == 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }

    static int Pref(const nlohmann::json& d, const char* key, int fallback) {
        const nlohmann::json& prefs = d["preferences"];
        return prefs.contains(key) ? prefs[key].get<int>() : fallback;
    }

    /// The preferences without analytics' own: every start counts its events and its session.
    static nlohmann::json Progress(const nlohmann::json& d) {
        nlohmann::json prefs = d["preferences"];
        for (auto it = prefs.begin(); it != prefs.end();) {
            const std::string& key = it.key();
            const bool analytics =
                key.rfind("ev_", 0) == 0 || key.rfind("Analytics.", 0) == 0 ||
                key.rfind("Updated.Session", 0) == 0 || key.rfind("Retention.", 0) == 0 ||
                key == "AB_remote_config" || key == "FbInit" ||
                (key.size() > 1 && key[0] == 'v' && key[1] >= '0' && key[1] <= '9');
            it = analytics ? prefs.erase(it) : std::next(it);
        }
        return prefs;
    }

    static constexpr const char* kWin = "1 tap Play Button\n400 insert 8 2 right\n";
};

// Level 1 pays 20 coins and 25 percent; the balance is what the player leaves with.
TEST_F(EconomyEndToEndTest, AWinPaysCoinsAndExperienceAndARestartKeepsThem) {
    nlohmann::json won = Play(kWin, 700);
    ASSERT_EQ(won["windows"], nlohmann::json::array({"End Window"}));
    EXPECT_EQ(Pref(won, "Money", 0), 20);
    EXPECT_EQ(Pref(won, "Exp", 0), 25);
    EXPECT_EQ(Pref(won, "PlayerLevel", 1), 1);

    nlohmann::json again = Play("", 200);
    EXPECT_EQ(again["windows"], nlohmann::json::array({"Start Screen"}));
    EXPECT_EQ(Pref(again, "Money", 0), 20);
    EXPECT_EQ(Pref(again, "Exp", 0), 25);
}

TEST_F(EconomyEndToEndTest, EndWindowButtonsPayMore) {
    struct Case {
        const char* taps;
        int money;
    };
    const Case cases[] = {
        {"450 tap Double Coins Button\n", 40},
        // The button goes once it has paid: a second tap reaches nothing.
        {"450 tap Double Coins Button\n460 tap Double Coins Button\n", 40},
        {"450 tap Free Coins Button\n", 120},
        {"450 tap Free Coins Button\n460 tap Free Coins Button\n", 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        std::error_code ec;
        fs::remove_all(dir / "data", ec);
        nlohmann::json d = Play(std::string(kWin) + c.taps, 700);
        EXPECT_EQ(Pref(d, "Money", 0), c.money);
        EXPECT_EQ(d["windows"], nlohmann::json::array({"End Window"}));
    }
    // Next after a doubling: the doubled balance goes on into the next level and survives.
    std::error_code ec;
    fs::remove_all(dir / "data", ec);
    nlohmann::json next =
        Play(std::string(kWin) + "450 tap Double Coins Button\n460 tap Next Button\n", 900);
    EXPECT_EQ(next["screen"], "game");
    EXPECT_EQ(Pref(next, "Money", 0), 40);
    EXPECT_EQ(Pref(Play("", 200), "Money", 0), 40);
}

// A win that lands the bar on 100 earns the next item; the first one is taken for free, and a
// restart keeps it taken.
TEST_F(EconomyEndToEndTest, AFullBarOffersTheItemAndTheFirstIsFree) {
    nlohmann::json offered = Play(std::string("1 set Exp 75\n") + kWin, 700);
    EXPECT_EQ(Pref(offered, "Exp", -1), 0);
    EXPECT_EQ(Pref(offered, "PlayerLevel", 1), 2);
    EXPECT_EQ(Pref(offered, "FirstSkinFirstTime", 0), 0) << "not taken yet";

    std::error_code ec;
    fs::remove_all(dir / "data", ec);
    nlohmann::json taken =
        Play(std::string("1 set Exp 75\n") + kWin + "450 tap Get Item Free Button\n", 700);
    EXPECT_EQ(Pref(taken, "FirstSkinFirstTime", 0), 1);
    EXPECT_EQ(Pref(taken, "Percent.1", 0), 1) << "the item after the free one at start";
    EXPECT_EQ(Pref(taken, "PercentsManager.Current.", 0), 2);
    nlohmann::json again = Play("", 200);
    EXPECT_EQ(Progress(again), Progress(taken)) << again["preferences"].dump();

    // The next full bar offers the next item for an advertisement (the do-nothing one pays).
    nlohmann::json second =
        Play(std::string("1 set Exp 75\n") + kWin + "450 tap Get Item Ads Button\n", 700);
    EXPECT_EQ(Pref(second, "Percent.2", 0), 1);
    EXPECT_EQ(Pref(second, "PercentsManager.Current.", 0), 3);
    EXPECT_EQ(Pref(second, "PlayerLevel", 1), 3);
}

// A lost level pays nothing.
TEST_F(EconomyEndToEndTest, ALossPaysNothing) {
    nlohmann::json lost = Play("1 tap Play Button\n2 tap No Thanks Button\n", 20000);
    ASSERT_EQ(lost["windows"], nlohmann::json::array({"End Window"}));
    ASSERT_TRUE(lost["lost"].get<bool>());
    EXPECT_EQ(Pref(lost, "Money", 0), 0);
    EXPECT_EQ(Pref(lost, "Exp", 0), 0);
}

}  // namespace
