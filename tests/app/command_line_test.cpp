#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mergeline");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = Parse({"--headless", "--data-dir", "D", "--assets", "A", "--seed", "42",
                           "--frames", "300", "--script", "s.txt", "--dump", "o.json",
                           "--screenshot", "p.png", "--scene", "Game", "--record", "r.txt"});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.assetsDir, "A");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.dumpFile, "o.json");
    EXPECT_EQ(o.screenshotFile, "p.png");
    EXPECT_EQ(o.recordFile, "r.txt");
}

TEST(CommandLineTest, BadArgumentsGiveOneLineReasons) {
    struct Case {
        std::vector<const char*> args;
        std::string reason;
    };
    std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames: '-3' is not a frame count"},
        {{"--frames", "12x"}, "--frames: '12x' is not a frame count"},
        {{"--seed", "4294967296"}, "--seed: '4294967296' is not an unsigned 32-bit number"},
        {{"--dump"}, "--dump needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--record"}, "--record needs a value"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_EQ(r.error, c.reason);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;  // -1: killed after the time limit
    std::string stderrText;
};

// The binary's faults on bad command-line input, seen as a user sees them: exit code and stderr.
class CommandLineBinaryTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// `env` entries "NAME=value" are set, "NAME" alone is removed.
    RunResult RunBinary(std::vector<std::string> args, std::vector<std::string> env = {}) {
        fs::path errFile = dir / "stderr.txt";
        args.insert(args.begin(), {"--data-dir", (dir / "data").string()});
        pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            for (const std::string& e : env) {
                auto eq = e.find('=');
                if (eq == std::string::npos) {
                    unsetenv(e.c_str());
                } else {
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
                }
            }
            std::string bin = MERGELINE_BINARY;
            std::vector<char*> argv = {bin.data()};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            if (FILE* err = std::fopen(errFile.c_str(), "w")) dup2(fileno(err), 2);
            if (FILE* out = std::fopen("/dev/null", "w")) dup2(fileno(out), 1);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        RunResult r;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return r;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.stderrText = ss.str();
        return r;
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(CommandLineBinaryTest, AFailedWriteIsAnError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--dump", "/dev/full"},
        {"--screenshot", "/dev/full"},
        {"--record", "/dev/full"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "3"};
        args.insert(args.end(), c.begin(), c.end());
        RunResult r = RunBinary(args);
        EXPECT_EQ(r.exitCode, 1) << c[0] << ": " << r.stderrText;
        EXPECT_EQ(Count(r.stderrText, "mergeline: " + c[0] + ": cannot write"), 1) << r.stderrText;
        EXPECT_NE(r.stderrText.find("No space left on device"), std::string::npos) << r.stderrText;
    }
}

TEST_F(CommandLineBinaryTest, AScriptMustBeARegularFile) {
    for (std::string path : {dir.string(), std::string("/dev/zero")}) {
        RunResult r = RunBinary({"--headless", "--frames", "3", "--script", path});
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(r.stderrText, "mergeline: --script: " + path + ": not a regular file\n");
    }
}

TEST_F(CommandLineBinaryTest, ALoadErrorIsPrintedOnce) {
    fs::create_directories(dir / "assets");
    std::ofstream(dir / "assets" / "game_config.json") << "{";
    RunResult r = RunBinary({"--headless", "--frames", "3", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_EQ(Count(r.stderrText, "game_config.json"), 1) << r.stderrText;
    std::ifstream log(dir / "data" / "mergeline.log");
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_EQ(Count(ss.str(), "E game_config.json"), 1) << "the log keeps it:\n" << ss.str();
}

TEST_F(CommandLineBinaryTest, NoDisplayIsAnErrorNotAnUnseenGame) {
    // SDL would otherwise fall back to its offscreen driver and run for ever.
    RunResult r = RunBinary({}, {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_EQ(Count(r.stderrText, "mergeline: cannot start video: "), 1) << r.stderrText;
    // A driver asked for by name is obeyed: the dummy one opens.
    RunResult dummy = RunBinary({"--frames", "2"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(dummy.exitCode, 0) << dummy.stderrText;
}

}  // namespace
}  // namespace app
