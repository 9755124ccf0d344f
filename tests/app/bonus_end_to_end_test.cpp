// Bonus levels and the rate window through the real binary: a bonus level's pot fills with
// its merges and pays when the shots are spent, ×5 for the advertisement; a won level that
// asks for a rating offers the stars over its end window.
#include <algorithm>
#include <chrono>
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

class BonusEndToEndTest : public ::testing::Test {
protected:
    support::TempDir dir{"mergeline-bonus-e2e"};
    fs::path assets;

    void SetUp() override {
        // The test sequence puts 16, 8, 4, 2 on the path: an 8 inserted next to the 8 merges.
        // Level 5 (a bonus level) gets a single shot; level 6 (it asks for a rating) is won by
        // the first merge.
        assets = dir.Path() / "assets";
        Write(assets / "level_target.json",
              R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
        nlohmann::json bonus = ReadLevel("level_05.json");
        bonus["BonusShots"] = 1;
        Write(assets / "levels" / "level_05.json", bonus.dump());
        nlohmann::json rated = ReadLevel("level_06.json");
        rated["TargetBallsValues"] = {16};
        Write(assets / "levels" / "level_06.json", rated.dump());
    }

    static nlohmann::json ReadLevel(const char* file) {
        std::ifstream in(fs::path(MERGELINE_ASSET_DIR) / "levels" / file);
        return nlohmann::json::parse(in);
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string Log() const {
        std::stringstream ss;
        ss << std::ifstream(dir.Path() / "data" / "mergeline.log").rdbuf();
        return ss.str();
    }

    /// Runs `script` headless on a fresh data folder and returns the dump.
    nlohmann::json Play(const std::string& script, int frames) {
        std::error_code ec;
        fs::remove_all(dir.Path() / "data", ec);
        Write(dir.Path() / "play.txt", script);
        fs::path dump = dir.Path() / "play.json";
        fs::remove(dump, ec);
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (dir.Path() / "data").string(),
                                         "--seed",
                                         "1",
                                         "--assets",
                                         assets.string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--script",
                                         (dir.Path() / "play.txt").string(),
                                         "--dump",
                                         dump.string()};
        support::RunResult r =
            support::RunBinary(args, {.stderrFile = (dir.Path() / "stderr.txt").string(),
                                      .timeLimit = std::chrono::milliseconds(60000)});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }

    // Into the bonus level; one merge fills the pot, then the only shot is fired.
    static constexpr const char* kBonusLevel =
        "0 set Level. 4\n1 tap Play Button\n400 insert 8 2 right\n"
        "480 press 270 700\n485 release 270 600\n";
};

TEST_F(BonusEndToEndTest, TheSpentShotsPayThePotAndTheAdvertisementMultipliesItByFive) {
    nlohmann::json d = Play(std::string(kBonusLevel) + "490 tap Bonus X5 Button\n", 900);
    const nlohmann::json& bonus = d["bonus"];
    EXPECT_TRUE(bonus["isBonusLevel"].get<bool>());
    EXPECT_EQ(bonus["shotsLeft"], 0);
    int pot = bonus["pot"].get<int>();
    EXPECT_GE(pot, 16) << "the inserted 8 made at least a 16";
    EXPECT_EQ(d["coins"], 5 * pot);
    EXPECT_EQ(d["level"], 5) << "the bonus level counts as played";
    EXPECT_EQ(d["windows"], nlohmann::json::array({"Bonus Window"}));
    EXPECT_EQ(d["screen"], "end");
    EXPECT_NE(Log().find("Bonus pot multiplied"), std::string::npos);
}

TEST_F(BonusEndToEndTest, TakingThePotGoesOnToTheNextLevelWithTheCoinsKept) {
    nlohmann::json d = Play(std::string(kBonusLevel) + "490 tap Bonus Take Button\n", 1000);
    EXPECT_EQ(d["level"], 5);
    EXPECT_GE(d["coins"].get<int>(), 16);
    EXPECT_EQ(Log().find("Bonus pot multiplied"), std::string::npos);
    // The next level is an ordinary one, with no pot of its own.
    EXPECT_FALSE(d["bonus"]["isBonusLevel"].get<bool>());
    EXPECT_EQ(d["bonus"]["pot"], 0);
    for (const auto& w : d["windows"])
        EXPECT_NE(w, "Bonus Window");
}

// A last shot fired off the field joins nothing, so no insertion could end the level: the miss
// ends it, as a shot without a merge does.
TEST_F(BonusEndToEndTest, ALastShotThatMissesStillEndsTheLevel) {
    nlohmann::json d = Play(
        "0 set Level. 4\n1 tap Play Button\n300 press 535 935\n"
        "305 release 535 935\n",
        900);
    EXPECT_EQ(d["shots"], 1);
    EXPECT_EQ(d["bonus"]["shotsLeft"], 0);
    EXPECT_EQ(d["windows"], nlohmann::json::array({"Bonus Window"}));
    EXPECT_EQ(d["level"], 5);
}

// With the shots spent the launcher has nothing to fire, while the last ball is still flying.
TEST_F(BonusEndToEndTest, NoShotIsFiredOnceTheShotsAreSpent) {
    nlohmann::json d = Play(
        "0 set Level. 4\n1 tap Play Button\n300 press 270 400\n"
        "301 release 270 400\n320 press 270 400\n321 release 270 400\n",
        900);
    EXPECT_EQ(d["shots"], 1);
    EXPECT_EQ(d["windows"], nlohmann::json::array({"Bonus Window"}));
}

TEST_F(BonusEndToEndTest, AnOrdinaryLevelHasNoPot) {
    nlohmann::json d = Play("1 tap Play Button\n400 insert 8 2 right\n", 500);
    EXPECT_FALSE(d["bonus"]["isBonusLevel"].get<bool>());
    EXPECT_EQ(d["bonus"]["pot"], 0);
}

TEST_F(BonusEndToEndTest, TheRateWindowComesUpOnItsLevelAndTheStarsDecide) {
    const std::string store =
        "Open address https://play.google.com/store/apps/details?id=com.quorvel.mergeline";
    struct Case {
        const char* taps;
        bool storeOpened;
        bool thanked;
    };
    const Case cases[] = {
        {"tap Star 5\n600 tap Rate Button\n", true, false},
        {"tap Star 4\n600 tap Rate Button\n", true, false},
        {"tap Star 2\n600 tap Rate Button\n", false, true},
        {"tap Rate Close Button\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        nlohmann::json d = Play(
            std::string("0 set Level. 5\n1 tap Play Button\n400 insert 8 2 right\n500 ") + c.taps,
            900);
        EXPECT_EQ(d["windows"], nlohmann::json::array({"End Window"}));
        std::string log = Log();
        EXPECT_EQ(log.find(store) != std::string::npos, c.storeOpened);
        EXPECT_EQ(log.find("Toast: Thank you for your rating!") != std::string::npos, c.thanked);
    }
    // Before any tap the window is up over the end window, holding play under its own name.
    nlohmann::json up = Play("0 set Level. 5\n1 tap Play Button\n400 insert 8 2 right\n", 700);
    EXPECT_EQ(up["windows"], nlohmann::json::array({"End Window", "Rate Window"}));
    EXPECT_NE(std::find(up["holds"].begin(), up["holds"].end(), "Rate Window"), up["holds"].end());
}

}  // namespace
