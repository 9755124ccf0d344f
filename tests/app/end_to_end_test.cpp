// Runs the real binary headless and checks what it leaves behind.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/sqlite_preferences_store.h"

#include "tests/support/binary_runner.h"
#include "tests/support/sqlite_query.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using support::QueryText;
using support::RunResult;

class EndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path DataDir() const { return dir / "data"; }

    void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    static pid_t Spawn(const std::vector<std::string>& args, const fs::path& errFile) {
        return support::SpawnBinary(args, {.stderrFile = errFile.string()});
    }

    RunResult Run(const std::vector<std::string>& args) const {
        return support::RunBinary(args, {.stderrFile = (dir / "stderr.txt").string()});
    }

    nlohmann::json ReadJson(const fs::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
    }

    /// Assets in which level 1 is won by its first merge: the test sequence puts 16, 8, 4, 2 on
    /// the path and an 8 inserted next to the 8 makes 16, the only target.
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

    /// Runs a script (one action per line) for `frames` and returns the dump.
    nlohmann::json Play(const std::string& script, int frames, std::vector<std::string> extra = {},
                        RunResult* result = nullptr) {
        WriteFile(dir / "play.txt", script);
        fs::path dump = dir / "play.json";
        std::vector<std::string> args = {"--frames", std::to_string(frames),
                                         "--script", (dir / "play.txt").string(),
                                         "--dump",   dump.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = Run(Headless(args));
        if (result) *result = r;
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        return r.exitCode == 0 ? ReadJson(dump) : nlohmann::json::object();
    }

    /// The run's log (every line, also those not written to stderr).
    std::string Log() {
        std::ifstream in(DataDir() / "mergeline.log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::vector<std::string> Headless(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", DataDir().string(), "--seed",
                                         "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(EndToEndTest, HelpAndBadArguments) {
    EXPECT_EQ(Run({"--help"}).exitCode, 0);
    RunResult bad = Run({"--headless", "--frames", "ten"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.stderrText, "mergeline: --frames: 'ten' is not a frame count\n");
    RunResult badScript = Run(Headless({"--script", (dir / "missing.txt").string()}));
    EXPECT_EQ(badScript.exitCode, 2);
}

TEST_F(EndToEndTest, DumpAfterFramesAndPreferencesSurviveARestart) {
    WriteFile(dir / "set.txt", "5 set Test.Key 7\n");
    fs::path dump = dir / "out.json";
    RunResult first = Run(Headless(
        {"--frames", "300", "--script", (dir / "set.txt").string(), "--dump", dump.string()}));
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    nlohmann::json d = ReadJson(dump);
    EXPECT_EQ(d["frame"], 300);
    EXPECT_EQ(d["preferences"]["Test.Key"], 7);
    for (const char* field : {"screen", "stopped", "score", "bestScore", "level", "chain"}) {
        EXPECT_TRUE(d.contains(field)) << field;
    }
    EXPECT_FALSE(d["chain"].empty()) << "balls have spawned by frame 300";

    RunResult second = Run(Headless({"--frames", "10", "--dump", dump.string()}));
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(ReadJson(dump)["preferences"]["Test.Key"], 7);
}

TEST_F(EndToEndTest, SameSeedSameRun) {
    fs::path a = dir / "a.json";
    fs::path b = dir / "b.json";
    WriteFile(dir / "play.txt", "1 tap Play Button\n");
    const std::string script = (dir / "play.txt").string();
    ASSERT_EQ(Run(Headless({"--frames", "600", "--script", script, "--dump", a.string()})).exitCode,
              0);
    ASSERT_EQ(Run(Headless({"--frames", "600", "--script", script, "--dump", b.string()})).exitCode,
              0);
    EXPECT_EQ(ReadJson(a)["chain"], ReadJson(b)["chain"]);
    EXPECT_GT(ReadJson(a)["chain"].size(), 5u) << "play ran";
}

TEST_F(EndToEndTest, KillNineNeverCorruptsOrLosesEarlierWrites) {
    std::ostringstream script;
    for (int f = 1; f <= 200000; ++f)
        script << f << " set Kill." << f << " " << f << "\n";
    WriteFile(dir / "writes.txt", script.str());
    pid_t pid = Spawn(Headless({"--frames", "1000000", "--script", (dir / "writes.txt").string()}),
                      dir / "stderr.txt");
    fs::path db = DataDir() / "prefs.db";
    // Let it write for a while (slow builds take longer to get going), then kill it.
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(db)) continue;
        std::string rows =
            QueryText(db.string(), "SELECT count(*) FROM prefs WHERE key LIKE 'Kill.%'");
        if (rows.find_first_not_of("0123456789") == std::string::npos && std::stoi(rows) >= 50)
            break;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(QueryText(db.string(), "PRAGMA integrity_check"), "ok");
    engine::SqlitePreferencesStore store(db.string());
    int last = 0;
    while (store.HasKey("Kill." + std::to_string(last + 1)))
        ++last;
    EXPECT_GT(last, 10) << "the run got going before the kill";
    // Writes land in frame order; none after a gap.
    EXPECT_FALSE(store.HasKey("Kill." + std::to_string(last + 2)));
    EXPECT_EQ(store.GetInt("Kill." + std::to_string(last), 0), last);
}

TEST_F(EndToEndTest, ScriptedInsertionCascades) {
    // Test mode: field values 16, 8, 4, 2 over and over, so the head reads 16, 8, 4, 2.
    WriteFile(dir / "assets" / "level_target.json",
              R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
    WriteFile(dir / "insert.txt", "1 tap Play Button\n400 insert 8 2 right\n");
    fs::path dump = dir / "out.json";
    RunResult r =
        Run(Headless({"--frames", "600", "--assets", (dir / "assets").string(), "--script",
                      (dir / "insert.txt").string(), "--dump", dump.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    nlohmann::json d = ReadJson(dump);
    std::vector<int> head;
    for (std::size_t i = 0; i < 5 && i < d["chain"].size(); ++i)
        head.push_back(d["chain"][i]["value"]);
    // 8 + 8 = 16 (score 16), then 16 + 16 = 32 (score 48).
    EXPECT_EQ(head, (std::vector<int>{32, 4, 2, 16, 8}));
    EXPECT_EQ(d["score"], 48);
    EXPECT_EQ(d["bestScore"], 48);
    EXPECT_EQ(d["preferences"]["BestScore"], 48);
    EXPECT_EQ(d["level"], 1) << "32 is level 1's target: the cascade wins it";
}

TEST_F(EndToEndTest, AMergeRunningWhenThePauseWindowOpensStillScores) {
    WriteFile(dir / "assets" / "level_target.json",
              R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})");
    // Paused two frames into the 8 + 8 merge, continued a second and a half later.
    nlohmann::json d = Play(
        "1 tap Play Button\n400 insert 8 2 right\n402 tap Pause Button\n500 tap Continue Button\n",
        900, {"--assets", (dir / "assets").string()});
    EXPECT_EQ(d["score"], 48) << "16 for the 8s, 32 for the 16s";
    EXPECT_EQ(d["level"], 1);
}

TEST_F(EndToEndTest, StartsOnTheStartScreenWithPlayHeld) {
    nlohmann::json d = Play("", 300);
    EXPECT_EQ(d["screen"], "startscreen");
    EXPECT_EQ(d["windows"], nlohmann::json::array({"Start Screen"}));
    EXPECT_TRUE(d["stopped"].get<bool>());
    EXPECT_LE(d["chain"].size(), 1u) << "nothing rolls behind the start screen";
}

TEST_F(EndToEndTest, WinningShowsTheEndWindowAndTheLevelAndBestScoreAreKept) {
    fs::path assets = QuickWinAssets();
    nlohmann::json d =
        Play("1 tap Play Button\n400 insert 8 2 right\n", 700, {"--assets", assets.string()});
    EXPECT_EQ(d["screen"], "end");
    EXPECT_EQ(d["windows"], nlohmann::json::array({"End Window"}));
    EXPECT_TRUE(d["stopped"].get<bool>());
    EXPECT_EQ(d["level"], 1) << "the counter moved on";
    EXPECT_EQ(d["score"], 16);
    EXPECT_EQ(d["preferences"]["BestScore"], 16);

    // Quit and start again: the start screen offers the next level, the best score is kept.
    nlohmann::json again = Play("", 200);
    EXPECT_EQ(again["level"], 1);
    EXPECT_EQ(again["bestScore"], 16);
    EXPECT_EQ(again["windows"], nlohmann::json::array({"Start Screen"}));
}

TEST_F(EndToEndTest, NextGoesStraightIntoTheNextLevel) {
    fs::path assets = QuickWinAssets();
    nlohmann::json d = Play("1 tap Play Button\n400 insert 8 2 right\n401 tap Next Button\n", 1200,
                            {"--assets", assets.string()});
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["screen"], "game");
    EXPECT_EQ(d["windows"], nlohmann::json::array()) << "no start screen after Next";
    EXPECT_FALSE(d["stopped"].get<bool>());
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["score"], 0) << "a new session";
    EXPECT_GT(d["chain"].size(), 3u) << "the new level rolls";
}

TEST_F(EndToEndTest, LosingWithoutARevive) {
    // Nobody shoots: the chain gets through, the revive is offered and declined.
    RunResult r;
    nlohmann::json d = Play("1 tap Play Button\n2 tap No Thanks Button\n", 20000, {}, &r);
    EXPECT_EQ(d["windows"], nlohmann::json::array({"End Window"}));
    EXPECT_TRUE(d["lost"].get<bool>());
    EXPECT_TRUE(d["stopped"].get<bool>());
    EXPECT_EQ(d["level"], 0) << "a lost level is played again";
    std::string log = Log();
    EXPECT_EQ(Count(log, "Respawn"), 0);

    // The back key opens the pause window over the offer; the countdown runs out behind it,
    // and continuing does not set play going under the end window.
    auto at = log.find("Chain reached the end at frame ");
    ASSERT_NE(at, std::string::npos) << log;
    int frame = std::stoi(log.substr(at + 30));
    nlohmann::json behind = Play("1 tap Play Button\n" + std::to_string(frame + 30) + " back\n" +
                                     std::to_string(frame + 600) + " tap Continue Button\n",
                                 frame + 700);
    EXPECT_EQ(behind["windows"], nlohmann::json::array({"End Window"}));
    EXPECT_TRUE(behind["lost"].get<bool>());
    EXPECT_TRUE(behind["stopped"].get<bool>());
}

TEST_F(EndToEndTest, RevivingOnceThenLosingForGood) {
    // The revive is taken; the chain gets through a second time and the level is lost at once.
    nlohmann::json d = Play("1 tap Play Button\n2 tap Revive Button\n", 30000);
    std::string log = Log();
    EXPECT_EQ(Count(log, "Respawn"), 1) << log;
    EXPECT_EQ(Count(log, "Chain reached the end"), 2) << log;
    EXPECT_EQ(d["windows"], nlohmann::json::array({"End Window"}));
    EXPECT_TRUE(d["lost"].get<bool>());

    // Try again reloads the same level straight into play (the pause window, opened after
    // it, stays up so the dump shows the new session).
    nlohmann::json retry = Play(
        "1 tap Play Button\n2 tap Revive Button\n3 tap Retry Button\n4 tap Pause Button\n", 32000);
    EXPECT_EQ(retry["windows"], nlohmann::json::array({"Pause Window"}));
    EXPECT_FALSE(retry["lost"].get<bool>());
    EXPECT_EQ(retry["level"], 0);
}

TEST_F(EndToEndTest, AfterAReviveTheChainIsShorterAndPlayResumes) {
    // The dump lands shortly after the revive's countdown: the frame comes from a first run.
    Play("1 tap Play Button\n", 20000);
    std::string log = Log();
    auto at = log.find("Chain reached the end at frame ");
    ASSERT_NE(at, std::string::npos) << log;
    int frame = std::stoi(log.substr(at + 30));
    nlohmann::json before = Play("1 tap Play Button\n", frame);
    nlohmann::json after = Play("1 tap Play Button\n2 tap Revive Button\n", frame + 600);
    EXPECT_LT(after["chain"].size(), before["chain"].size());
    EXPECT_FALSE(after["stopped"].get<bool>()) << "3, 2, 1, GO! is over";
    EXPECT_EQ(after["windows"], nlohmann::json::array());
    EXPECT_EQ(after["timeScale"], 1.0);

    // Paused with the back key during the countdown and continued: play still waits for "GO!".
    const std::string paused =
        "1 tap Play Button\n2 tap Revive Button\n3 back\n4 tap Continue Button\n";
    nlohmann::json counting = Play(paused, frame + 100);
    EXPECT_EQ(counting["windows"], nlohmann::json::array());
    EXPECT_TRUE(counting["stopped"].get<bool>()) << "the numbers are still running";
    EXPECT_FALSE(Play(paused, frame + 600)["stopped"].get<bool>());

    // Paused during the countdown and left paused: the numbers end behind the pause window and
    // play waits for it.
    nlohmann::json held = Play("1 tap Play Button\n2 tap Revive Button\n3 back\n", frame + 600);
    EXPECT_EQ(held["windows"], nlohmann::json::array({"Pause Window"}));
    EXPECT_TRUE(held["stopped"].get<bool>());
    EXPECT_EQ(held["timeScale"], 0.0);
}

TEST_F(EndToEndTest, PauseRestartAndHome) {
    const std::string pause = "1 tap Play Button\n300 tap Pause Button\n";
    nlohmann::json paused = Play(pause + "301 tap Sound/Button\n", 500);
    EXPECT_EQ(paused["windows"], nlohmann::json::array({"Pause Window"}));
    EXPECT_TRUE(paused["stopped"].get<bool>());
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["preferences"]["Switch.Sound"], 0) << "the switch keeps its state";

    nlohmann::json resumed = Play(pause + "301 tap Continue Button\n", 500);
    EXPECT_EQ(resumed["windows"], nlohmann::json::array());
    EXPECT_FALSE(resumed["stopped"].get<bool>());
    EXPECT_EQ(resumed["timeScale"], 1.0);

    nlohmann::json restarted = Play(pause + "301 tap Restart Button\n", 600);
    EXPECT_EQ(restarted["windows"], nlohmann::json::array()) << "straight back into play";
    EXPECT_EQ(restarted["screen"], "game");
    EXPECT_FALSE(restarted["stopped"].get<bool>());

    nlohmann::json home = Play(pause + "301 tap Home Button\n", 600);
    EXPECT_EQ(home["windows"], nlohmann::json::array({"Start Screen"}));
    EXPECT_EQ(home["screen"], "startscreen");
    EXPECT_TRUE(home["stopped"].get<bool>());
    EXPECT_EQ(home["timeScale"], 0.0) << "the start screen holds play, game time with it";
}

TEST_F(EndToEndTest, BackKeyOpensPauseInPlayAndQuitsFromTheStartScreen) {
    nlohmann::json inPlay = Play("1 tap Play Button\n300 back\n", 400);
    EXPECT_EQ(inPlay["windows"], nlohmann::json::array({"Pause Window"}));

    // Back on the end window reloads the level scene, and its game time runs again.
    fs::path assets = QuickWinAssets();
    nlohmann::json reloaded =
        Play("1 tap Play Button\n400 insert 8 2 right\n700 back\n701 tap Play Button\n", 1300,
             {"--assets", assets.string()});
    EXPECT_EQ(reloaded["level"], 1);
    EXPECT_EQ(reloaded["score"], 0) << "the new level starts clean";
    EXPECT_LE(reloaded["bestScore"].get<int>(), 16) << "no score carried over to beat it";
    EXPECT_EQ(reloaded["windows"], nlohmann::json::array());
    EXPECT_EQ(reloaded["timeScale"], 1.0);
    EXPECT_FALSE(reloaded["stopped"].get<bool>());

    // Back under the splash, or while the start screen fades after Play, opens nothing.
    EXPECT_EQ(Play("50 back\n", 400)["windows"], nlohmann::json::array({"Start Screen"}));
    nlohmann::json fading = Play("1 tap Play Button\n2 back\n", 400);
    EXPECT_EQ(fading["windows"], nlohmann::json::array()) << "no exit window over the level";
    EXPECT_FALSE(fading["stopped"].get<bool>());

    nlohmann::json asked = Play("200 back\n", 300);
    EXPECT_EQ(asked["windows"], nlohmann::json::array({"Start Screen", "Exit Window"}));
    nlohmann::json quit = Play("200 back\n260 back\n", 1000);
    EXPECT_LT(quit["frame"].get<int>(), 1000) << "the second back quits";
}

TEST_F(EndToEndTest, KillNineAfterAWinKeepsTheLevelAndBestScore) {
    fs::path assets = QuickWinAssets();
    WriteFile(dir / "play.txt", "1 tap Play Button\n400 insert 8 2 right\n");
    pid_t pid = Spawn(Headless({"--frames", "1000000", "--assets", assets.string(), "--script",
                                (dir / "play.txt").string()}),
                      dir / "stderr.txt");
    fs::path db = DataDir() / "prefs.db";
    bool won = false;
    for (int i = 0; i < 600 && !won; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        won = fs::exists(db) &&
              QueryText(db.string(), "SELECT value FROM prefs WHERE key = 'Level.'") == "1";
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(won) << "the level was won before the kill";
    EXPECT_EQ(QueryText(db.string(), "PRAGMA integrity_check"), "ok");

    nlohmann::json d = Play("", 10);
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["bestScore"], 16);
}

TEST_F(EndToEndTest, HandEditedLevelCounterNeverBreaksTheGame) {
    // Negative: the game plays level 1, and the next win stores 1.
    Play("1 set Level. -5\n", 3);
    fs::path assets = QuickWinAssets();
    nlohmann::json won =
        Play("1 tap Play Button\n400 insert 8 2 right\n", 700, {"--assets", assets.string()});
    EXPECT_EQ(won["level"], 1);

    // At the top of the int range: the last level is played, numbered without overflow.
    Play("1 set Level. 2147483647\n", 3);
    // Far past the first levels: every boost kind was explained long ago.
    nlohmann::json top = Play(
        "0 set Tutorial.Boost.-2Apply 1\n0 set Tutorial.Boost.0Apply 1\n"
        "0 set Tutorial.Boost.-1Apply 1\n0 set Tutorial.Boost.1Apply 1\n"
        "1 tap Play Button\n",
        400);
    EXPECT_EQ(top["windows"], nlohmann::json::array());
    EXPECT_FALSE(top["stopped"].get<bool>());
    EXPECT_NE(Log().find("Level 2147483647 ("), std::string::npos) << Log();
}

TEST_F(EndToEndTest, AutoplayPlaysThroughTheWindows) {
    // The bot presses Play, aims and fires, and takes the way on after each level.
    nlohmann::json d = Play("", 9000, {"--autoplay"});
    EXPECT_GT(d["shots"].get<int>(), 0);
    EXPECT_GT(d["merges"].get<int>(), 0);
    EXPECT_GE(d["level"].get<int>(), 1) << "level 1 was won and the bot went on";

    // A bar three quarters full: the first win offers an item over the end window, and the
    // bot takes it and goes on instead of waiting there for ever.
    nlohmann::json offered = Play("1 set Exp 75\n", 9000, {"--autoplay"});
    EXPECT_EQ(offered["preferences"]["Percent.1"], 1) << "the offered item was taken";
    EXPECT_GE(offered["level"].get<int>(), 2) << "and the bot went on past the offer";
}

TEST_F(EndToEndTest, MalformedAssetStopsStartupWithOneLine) {
    WriteFile(dir / "assets" / "game_config.json", "{\"General\": {\"BallOffset\": \"wide\"}}");
    RunResult r = Run(Headless({"--frames", "5", "--assets", (dir / "assets").string()}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("game_config.json"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("BallOffset"), std::string::npos) << r.stderrText;

    // The level start reads the reward table: a bad one names the file and the field.
    fs::remove(dir / "assets" / "game_config.json");
    WriteFile(dir / "assets" / "rewards.json", R"({"levels": [{"Coins": "lots"}]})");
    RunResult rewards = Run(Headless({"--frames", "5", "--assets", (dir / "assets").string()}));
    EXPECT_EQ(rewards.exitCode, 1);
    EXPECT_NE(rewards.stderrText.find("rewards.json: levels[0].Coins"), std::string::npos)
        << rewards.stderrText;
}

TEST_F(EndToEndTest, HeadlessScreenshotWritesAPng) {
    fs::path png = dir / "shot.png";
    RunResult r = Run(Headless({"--frames", "120", "--screenshot", png.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

}  // namespace
