/*
 * Checks the command line at two levels: ParseCommandLine called in process, and the real binary
 * as a user meets it. The first group hands over argument lists and compares either the filled
 * options or the one-line reason for refusing them. The second runs the game on a temporary folder
 * of its own for each test and looks at the exit code, stderr and, once, the log. There a script
 * path that cannot be used ends with code 2, while a failed write, a broken asset or a missing
 * display ends with 1.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"

#include "tests/support/binary_runner.h"
#include <unistd.h>

namespace app {
namespace {

// Puts the program's name first, where main's argv has it. Unlike that argv, the array has no null
// pointer after its last entry, so the parser must stop at the count.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mergeline");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r =
        Parse({"--headless", "--data-dir",   "D",        "--assets",       "A",     "--seed",
               "42",         "--frames",     "300",      "--script",       "s.txt", "--dump",
               "o.json",     "--screenshot", "p.png",    "--scene",        "Game",  "--record",
               "r.txt",      "--now",        "86400",    "--clock-offset", "-3600", "--set",
               "A.b=7",      "--set",        "Level.=-2"});
    // The options are dereferenced on the next line, so a refused command line has to end the test
    // here, with its reason.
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
    EXPECT_EQ(o.nowSeconds, 86400);
    EXPECT_EQ(o.clockOffsetSeconds, -3600);
    using Preset = std::pair<std::string, std::int32_t>;
    // Presets keep the order they were given in. A key may end in a dot and a value may be
    // negative: "Level.=-2" splits into "Level." and -2.
    EXPECT_EQ(o.presets, (std::vector<Preset>{{"A.b", 7}, {"Level.", -2}}));
}

TEST(CommandLineTest, BadArgumentsGiveOneLineReasons) {
    struct Case {
        std::vector<const char*> args;
        std::string reason;
    };
    // The cases sit on the edges of what is accepted. An empty value counts as a missing one, and
    // a number must fill the whole text, so "12x" is refused. 4294967296 is 2 to the power 32, one
    // more than an unsigned 32-bit number can hold. A preset needs an equals sign, a key before it
    // and a whole number after it.
    std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames: '-3' is not a frame count"},
        {{"--frames", "12x"}, "--frames: '12x' is not a frame count"},
        {{"--seed", "4294967296"}, "--seed: '4294967296' is not an unsigned 32-bit number"},
        {{"--dump"}, "--dump needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--record"}, "--record needs a value"},
        {{"--now", "soon"}, "--now: 'soon' is not a number of seconds"},
        {{"--clock-offset", "99999999999"},
         "--clock-offset: '99999999999' is not a number of seconds"},
        {{"--set", "Level"}, "--set: 'Level' is not KEY=INTEGER"},
        {{"--set", "=4"}, "--set: '=4' is not KEY=INTEGER"},
        {{"--set", "Level=4.5"}, "--set: 'Level=4.5' is not KEY=INTEGER"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_EQ(r.error, c.reason);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

namespace fs = std::filesystem;

using support::RunResult;

// The binary's faults on bad command-line input, seen as a user sees them: exit code and stderr.
class CommandLineBinaryTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/mergeline-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// `env` entries "NAME=value" are set, "NAME" alone is removed.
    RunResult RunBinary(std::vector<std::string> args, std::vector<std::string> env = {}) {
        // The data folder goes in front of every argument list, which keeps the runs of these
        // tests away from a real player's data.
        args.insert(args.begin(), {"--data-dir", (dir / "data").string()});
        support::RunOptions options;
        for (const std::string& e : env) {
            // The split is at the first equals sign, so a value may contain others.
            auto eq = e.find('=');
            if (eq == std::string::npos) {
                options.unsetEnv.push_back(e);
            } else {
                options.setEnv.emplace_back(e.substr(0, eq), e.substr(eq + 1));
            }
        }
        options.stderrFile = (dir / "stderr.txt").string();
        options.timeLimit = std::chrono::seconds(60);
        return support::RunBinary(args, options);
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches count too:
        // "aa" is found twice in "aaa".
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(CommandLineBinaryTest, AFailedWriteIsAnError) {
    // Linux's /dev/full can be opened like any file but fails each write with "No space left on
    // device". The error therefore shows only if the game checks the writing itself and not just
    // the opening.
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
    // A folder cannot be read as text, and /dev/zero never ends, so reading it to the end would
    // never finish. Both have to be turned away by their kind, before any reading.
    for (std::string path : {dir.string(), std::string("/dev/zero")}) {
        RunResult r = RunBinary({"--headless", "--frames", "3", "--script", path});
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(r.stderrText, "mergeline: --script: " + path + ": not a regular file\n");
    }
}

TEST_F(CommandLineBinaryTest, ALoadErrorIsPrintedOnce) {
    fs::create_directories(dir / "assets");
    // A lone brace is JSON cut short, so the file is found but cannot be parsed.
    std::ofstream(dir / "assets" / "game_config.json") << "{";
    RunResult r = RunBinary({"--headless", "--frames", "3", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_EQ(Count(r.stderrText, "game_config.json"), 1) << r.stderrText;
    std::ifstream log(dir / "data" / "mergeline.log");
    std::stringstream ss;
    ss << log.rdbuf();
    // The log marks the line with an E before the file's name, and it must stand there once, as on
    // stderr.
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
