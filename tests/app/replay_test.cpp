// A recorded game (--record) replayed headless (--script) ends in the same state, frame for
// frame, whether it was played headless or in a window.
#include <chrono>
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

class ReplayTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-replay-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    /// Runs the game on a fresh data folder `name` and returns its dump (empty on failure).
    nlohmann::json Play(const std::string& name, std::vector<std::string> args) {
        fs::path dump = dir / (name + ".json");
        fs::path err = dir / (name + ".err");
        args.insert(args.end(), {"--data-dir", (dir / name).string(), "--dump", dump.string()});
        support::RunResult r = support::RunBinary(args, {.stderrFile = err.string()});
        bool ok = r.exitCode == 0;
        EXPECT_TRUE(ok) << name << ": " << ReadFile(err);
        if (!ok || !fs::exists(dump)) return nlohmann::json::object();
        std::ifstream in(dump);
        return nlohmann::json::parse(in);
    }

    /// The dump without what depends on the calendar clock and the install, not on the play: a
    /// window's run reads the real clock, a replay the fixed one.
    static nlohmann::json WithoutCalendar(nlohmann::json d) {
        if (d.contains("preferences")) {
            for (const char* key : {"Analytics.ClientId", "Retention.TargetDateTime",
                                    "Updated.Session_Timer", "Interstitial_Timer"})
                d["preferences"].erase(key);
        }
        if (d.contains("analyticsEvents")) {
            for (auto& e : d["analyticsEvents"])
                e["parameters"].erase("client_id");
        }
        return d;
    }

    /// Level 1 is won by one inserted 8 (16, 8, 4, 2 on the path; the only target is 16).
    fs::path QuickWinAssets() {
        fs::path assets = dir / "assets";
        WriteFile(assets / "level_target.json",
                  R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
        std::ifstream in(fs::path(MERGELINE_ASSET_DIR) / "levels" / "level_01.json");
        nlohmann::json level = nlohmann::json::parse(in);
        level["TargetBallsValues"] = {16};
        WriteFile(assets / "levels" / "level_01.json", level.dump());
        return assets;
    }

    /// Records the run of `args`, replays the recording headless and checks both dumps match.
    void RecordAndReplay(std::vector<std::string> args, int minLevel) {
        fs::path record = dir / "record.txt";
        std::vector<std::string> recorded = args;
        recorded.insert(recorded.end(), {"--record", record.string()});
        nlohmann::json played = Play("played", recorded);
        ASSERT_FALSE(played.empty());
        std::string script = ReadFile(record);
        EXPECT_NE(script.find("# seed 11\n"), std::string::npos) << script;
        EXPECT_NE(script.find("# lang fr\n"), std::string::npos) << script;

        // The seed, the language and the frame count come from the recording's header.
        std::vector<std::string> replay = {"--headless", "--script", record.string()};
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == "--assets") replay.insert(replay.end(), {"--assets", args[i + 1]});
        }
        nlohmann::json replayed = Play("replayed", replay);
        EXPECT_GE(played.value("level", 0), minLevel) << played.dump(2);
        EXPECT_GT(played.value("shots", 0), 0);
        EXPECT_EQ(WithoutCalendar(played), WithoutCalendar(replayed)) << "recording:\n" << script;
    }
};

// A player's game over two levels: the start screen's Play, a win, Next, and aimed shots.
const char* const kTwoLevels =
    "1 tap Play Button\n"
    "300 press 250 720\n"
    "305 move 240 640\n"
    "312 release 240 640\n"
    "400 insert 8 2 right\n"
    "401 tap Next Button\n"
    "620 press 300 720\n"
    "626 move 330 600\n"
    "633 release 330 600\n"
    "700 press 200 760\n"
    "701 release 200 760\n"
    "760 back\n"
    "800 tap Continue Button\n"
    "840 press 280 700\n"
    "846 move 290 560\n"
    "850 release 290 560\n";

TEST_F(ReplayTest, AHeadlessGameReplaysFrameForFrame) {
    WriteFile(dir / "player.txt", kTwoLevels);
    RecordAndReplay({"--headless", "--seed", "11", "--lang", "fr", "--frames", "1000", "--assets",
                     QuickWinAssets().string(), "--script", (dir / "player.txt").string()},
                    1);
}

TEST_F(ReplayTest, AGameInTheWindowReplaysHeadless) {
    // The window steps the same fixed logic frames, so its game replays headless exactly.
    WriteFile(dir / "player.txt", kTwoLevels);
    RecordAndReplay({"--seed", "11", "--lang", "fr", "--frames", "900", "--assets",
                     QuickWinAssets().string(), "--script", (dir / "player.txt").string()},
                    1);
}

// With the simulated networks the ads decide the game (a revive paid by a rewarded card): the
// recording says which networks it was made with, and its replay uses them.
TEST_F(ReplayTest, AGameWithTheAdNetworksReplaysWithThem) {
    WriteFile(dir / "player.txt", "200 tap Play Button\n201 tap Revive Button\n");
    fs::path record = dir / "record.txt";
    nlohmann::json played =
        Play("played", {"--headless", "--seed", "11", "--frames", "3000", "--set", "Tutor.Step.=5",
                        "--ads", "reward=2,interstitial=1", "--script",
                        (dir / "player.txt").string(), "--record", record.string()});
    ASSERT_FALSE(played.empty());
    const std::string script = ReadFile(record);
    EXPECT_NE(script.find("# ads reward=2,interstitial=1\n"), std::string::npos) << script;
    ASSERT_EQ(played["preferences"].value("RewardedCounter", 0), 1) << "revived by the card";

    nlohmann::json replayed = Play("replayed", {"--headless", "--script", record.string()});
    EXPECT_EQ(WithoutCalendar(played), WithoutCalendar(replayed)) << "recording:\n" << script;
    // Without the header line the replay has no card to watch: the game goes another way.
    WriteFile(dir / "stripped.txt", script.substr(0, script.find("# ads")) +
                                        script.substr(script.find('\n', script.find("# ads")) + 1));
    nlohmann::json plain =
        Play("plain", {"--headless", "--script", (dir / "stripped.txt").string()});
    EXPECT_NE(WithoutCalendar(played), WithoutCalendar(plain));
}

// The bot's own moves and button taps are recorded too. Disabled while the bot draws its aim
// noise from the run's generator (game/bot/autoplay_bot.cpp): without the bot a replay draws
// different balls. With the bot on a generator of its own, this passes.
TEST_F(ReplayTest, AnAutoplayGameReplaysWithoutTheBot) {
    RecordAndReplay(
        {"--headless", "--autoplay", "--seed", "11", "--lang", "fr", "--frames", "4000"}, 2);
}

}  // namespace
