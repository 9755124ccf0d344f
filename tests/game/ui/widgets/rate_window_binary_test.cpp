// The rate window through the real binary: level 6 asks on every pass through it until the
// player gives a good rating, which is kept across launches.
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

class RateWindowBinaryTest : public ::testing::Test {
protected:
    support::TempDir dir{"mergeline-rate"};
    fs::path assets;

    void SetUp() override {
        // Field balls 16, 8, 4, 2: an 8 inserted next to the 8 makes the 16 that wins level 6.
        assets = dir.Path() / "assets";
        Write(assets / "level_target.json",
              R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
        std::ifstream in(fs::path(MERGELINE_ASSET_DIR) / "levels" / "level_06.json");
        nlohmann::json level = nlohmann::json::parse(in);
        level["TargetBallsValues"] = {16};
        Write(assets / "levels" / "level_06.json", level.dump());
    }

    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    /// Wins level 6 on the test's one data folder, then `then`; the dump.
    nlohmann::json WinLevelSix(const std::string& then, int frames) {
        Write(dir.Path() / "play.txt",
              "0 set Level. 5\n1 tap Play Button\n400 insert 8 2 right\n" + then);
        fs::path dump = dir.Path() / "play.json";
        std::error_code ec;
        fs::remove(dump, ec);
        support::RunResult r = support::RunBinary(
            {"--headless", "--seed", "1", "--data-dir", (dir.Path() / "data").string(), "--assets",
             assets.string(), "--frames", std::to_string(frames), "--script",
             (dir.Path() / "play.txt").string(), "--dump", dump.string()},
            {.stderrFile = (dir.Path() / "stderr.txt").string(),
             .timeLimit = std::chrono::seconds(60)});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }
};

TEST_F(RateWindowBinaryTest, AGoodRatingEndsTheAskingALowOneAsksOnTheNextPass) {
    const nlohmann::json endOnly = nlohmann::json::array({"End Window"});
    const nlohmann::json asked = nlohmann::json::array({"End Window", "Rate Window"});

    // Closed without a rating: asked again next time.
    nlohmann::json d = WinLevelSix("500 tap Rate Close Button\n", 700);
    EXPECT_EQ(d["windows"], endOnly);
    EXPECT_FALSE(d["preferences"].contains("RateWindow.Rated"));
    EXPECT_EQ(WinLevelSix("", 700)["windows"], asked);

    // Three stars are kept, and still asked again.
    d = WinLevelSix("500 tap Star 3\n560 tap Rate Button\n", 700);
    EXPECT_EQ(d["preferences"]["RateWindow.Rated"], 3);
    EXPECT_EQ(WinLevelSix("", 700)["windows"], asked);

    // Five stars: never asked again.
    d = WinLevelSix("500 tap Star 5\n560 tap Rate Button\n", 700);
    EXPECT_EQ(d["preferences"]["RateWindow.Rated"], 5);
    d = WinLevelSix("", 700);
    EXPECT_EQ(d["screen"], "end");
    EXPECT_EQ(d["windows"], endOnly);
}

}  // namespace
