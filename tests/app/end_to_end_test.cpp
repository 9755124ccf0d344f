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
#include <sqlite3.h>

#include "engine/prefs/sqlite_preferences_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string out = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        out = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

struct RunResult {
    int exitCode = -1;
    std::string stderrText;
};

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
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            std::string bin = MERGELINE_BINARY;
            argv.push_back(bin.data());
            std::vector<std::string> copy = args;
            for (auto& a : copy)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            FILE* err = std::fopen(errFile.c_str(), "w");
            if (err) dup2(fileno(err), 2);
            FILE* out = std::fopen("/dev/null", "w");
            if (out) dup2(fileno(out), 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        return pid;
    }

    RunResult Run(const std::vector<std::string>& args) {
        fs::path errFile = dir / "stderr.txt";
        pid_t pid = Spawn(args, errFile);
        int status = 0;
        waitpid(pid, &status, 0);
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.stderrText = ss.str();
        return r;
    }

    nlohmann::json ReadJson(const fs::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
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
    ASSERT_EQ(Run(Headless({"--frames", "400", "--dump", a.string()})).exitCode, 0);
    ASSERT_EQ(Run(Headless({"--frames", "400", "--dump", b.string()})).exitCode, 0);
    EXPECT_EQ(ReadJson(a)["chain"], ReadJson(b)["chain"]);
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
        std::string rows = Query(db.string(), "SELECT count(*) FROM prefs WHERE key LIKE 'Kill.%'");
        if (rows.find_first_not_of("0123456789") == std::string::npos && std::stoi(rows) >= 50)
            break;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(Query(db.string(), "PRAGMA integrity_check"), "ok");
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
    WriteFile(dir / "insert.txt", "100 insert 8 2 right\n");
    fs::path dump = dir / "out.json";
    RunResult r =
        Run(Headless({"--frames", "300", "--assets", (dir / "assets").string(), "--script",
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
    for (const auto& b : d["chain"])
        EXPECT_FALSE(b["inMerge"].get<bool>());
}

TEST_F(EndToEndTest, ChainReachingTheHoleStopsPlay) {
    RunResult r = Run(Headless({"--frames", "7200", "--dump", (dir / "out.json").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    nlohmann::json d = ReadJson(dir / "out.json");
    EXPECT_TRUE(d["stopped"].get<bool>());
}

TEST_F(EndToEndTest, AutoplayPlaysALevelToItsEnd) {
    fs::path dump = dir / "out.json";
    RunResult r = Run(Headless({"--frames", "7200", "--autoplay", "--dump", dump.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    nlohmann::json d = ReadJson(dump);
    EXPECT_GT(d["shots"].get<int>(), 0);
    EXPECT_GT(d["merges"].get<int>(), 0);
    EXPECT_TRUE(d["stopped"].get<bool>()) << "won or lost, the level is over";
    EXPECT_GT(d["score"].get<int>(), 0);
}

TEST_F(EndToEndTest, MalformedAssetStopsStartupWithOneLine) {
    WriteFile(dir / "assets" / "game_config.json", "{\"General\": {\"BallOffset\": \"wide\"}}");
    RunResult r = Run(Headless({"--frames", "5", "--assets", (dir / "assets").string()}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("game_config.json"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("BallOffset"), std::string::npos) << r.stderrText;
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
