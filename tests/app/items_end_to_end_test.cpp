// The items window through the real binary: opened from the start screen, it holds play
// under its own name, chooses a taken item, takes an earned one for an advertisement, ignores
// the rest, and closes by its button or the back key; the choice survives a restart.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Items 0 and 1 taken, item 2 earned but not taken, item 3 being earned at 40 %.
const char* const kProgress =
    "0 set Percent.0 1\n0 set Percent.Order.0 0\n0 set Percent.1 1\n0 set Percent.Order.1 1\n"
    "0 set PercentsManager.Current. 3\n0 set Exp 40\n";

class ItemsEndToEndTest : public ::testing::Test {
protected:
    support::TempDir dir{"mergeline-items"};

    /// Runs `script` headless for `frames` on the test's one data folder; the dump.
    nlohmann::json Play(const std::string& script, int frames) {
        std::ofstream(dir.Path() / "play.txt") << script;
        fs::path dump = dir.Path() / "play.json";
        std::error_code ec;
        fs::remove(dump, ec);
        support::RunResult r = support::RunBinary(
            {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--frames",
             std::to_string(frames), "--script", (dir.Path() / "play.txt").string(), "--dump",
             dump.string(), "--set", "Tutor.Step.=5"},
            {.stderrFile = (dir.Path() / "stderr.txt").string(),
             .timeLimit = std::chrono::seconds(60)});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }
    static nlohmann::json Pref(const nlohmann::json& d, const std::string& key) {
        const nlohmann::json& prefs = d["preferences"];
        return prefs.contains(key) ? prefs[key] : nlohmann::json();
    }
    static bool Has(const nlohmann::json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(ItemsEndToEndTest, TheWindowHoldsPlayAndClosesByItsButtonOrTheBackKey) {
    nlohmann::json open = Play(std::string(kProgress) + "1 tap Items Button\n", 300);
    EXPECT_TRUE(Has(open["windows"], "Items Window")) << open["windows"];
    EXPECT_TRUE(Has(open["holds"], "Items Window")) << open["holds"];

    for (const char* how : {"tap Items Close Button", "back"}) {
        SCOPED_TRACE(how);
        nlohmann::json d =
            Play(std::string(kProgress) + "1 tap Items Button\n300 " + how + "\n", 400);
        EXPECT_FALSE(Has(d["windows"], "Items Window")) << d["windows"];
        EXPECT_FALSE(Has(d["holds"], "Items Window")) << d["holds"];
        EXPECT_EQ(d["screen"], "startscreen") << "the back key closes the window only";
    }
    // Play still starts once the window is closed.
    nlohmann::json played =
        Play(std::string(kProgress) +
                 "1 tap Items Button\n2 tap Items Close Button\n3 tap Play Button\n",
             600);
    EXPECT_EQ(played["screen"], "game");
    EXPECT_EQ(played["holds"], nlohmann::json::array());
}

TEST_F(ItemsEndToEndTest, ATakenItemIsChosenAnEarnedOneTakenForAnAdAndTheRestIgnored) {
    // Items still being earned or to come do nothing when tapped.
    nlohmann::json d = Play(std::string(kProgress) +
                                "1 tap Items Button\n2 tap Item 3\n3 tap Item 4\n4 tap Item Soon\n",
                            400);
    EXPECT_EQ(Pref(d, "Percents.Choosen."), nlohmann::json());
    EXPECT_EQ(Pref(d, "Percent.3"), nlohmann::json());

    // Choose item 1; take item 2 (the stand-in advertisement pays at once), then choose it.
    d = Play(std::string(kProgress) + "1 tap Items Button\n2 tap Item 1\n", 400);
    EXPECT_EQ(Pref(d, "Percents.Choosen."), 1);
    d = Play("1 tap Items Button\n2 tap Item 2\n200 tap Item 2\n", 400);
    EXPECT_EQ(Pref(d, "Percent.2"), 1);
    EXPECT_EQ(Pref(d, "Percent.Order.2"), 2);
    EXPECT_EQ(Pref(d, "Percents.Choosen."), 2);
    EXPECT_EQ(Pref(d, "PercentsManager.Current."), 3) << "taking an item earns nothing new";

    // A restart keeps the choice and the item taken.
    d = Play("1 tap Items Button\n", 300);
    EXPECT_EQ(Pref(d, "Percents.Choosen."), 2);
    EXPECT_EQ(Pref(d, "Percent.2"), 1);
}

}  // namespace
