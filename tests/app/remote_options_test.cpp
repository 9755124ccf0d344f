// The remote configuration's options: the server address and the version it keys on.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/game_app.h"

#include "tests/engine/net/local_http_server.h"
#include "tests/support/binary_runner.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

// Puts the program name first, as in a real argv, so that callers list only the options they test.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mergeline");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(RemoteOptionsTest, TheRemoteAddressMustBeHttpOrHttps) {
    ParseResult ok = Parse({"--remote-url", "https://config.example.com/v1"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->remoteUrl, "https://config.example.com/v1");
    // Two addresses with another scheme and one with no scheme at all; each must be quoted in its
    // error.
    for (const char* bad : {"file:///etc/passwd", "ftp://example.com/", "example.com"}) {
        ParseResult r = Parse({"--remote-url", bad});
        EXPECT_FALSE(r.options) << bad;
        EXPECT_EQ(r.error,
                  std::string("--remote-url: '") + bad + "' is not an http:// or https:// address");
    }
    // The option comes last, so there is no argument left to be its value.
    EXPECT_EQ(Parse({"--remote-url"}).error, "--remote-url needs a value");
    EXPECT_NE(HelpText().find("--remote-url URL"), std::string::npos);
    EXPECT_NE(HelpText().find("--version"), std::string::npos);
}

TEST(RemoteOptionsTest, VersionPrintsTheBuildsVersion) {
    ParseResult r = Parse({"--version"});
    ASSERT_TRUE(r.options) << r.error;
    // Capturing has to begin before RunGame prints; GetCapturedStdout then ends it and returns the
    // text, which must match to the final newline.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(*r.options), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("mergeline ") + MERGELINE_VERSION + "\n");
}

TEST(RemoteOptionsTest, TheGameKeysItsRemoteConfigurationOnTheGivenServer) {
    support::TempDir dir("mergeline-e2e-remote");
    nettest::LocalHttpServer server;
    // The answer is registered before the server starts, so it is in place when the game first
    // asks. It is valid JSON with no entries.
    server.Serve("/config", 200, R"({"entries": {}})", "application/json");
    server.Start();
    support::RunResult run = support::RunBinary(
        {"--headless", "--frames", "5", "--data-dir", dir.File("data"), "--remote-url",
         server.Url("/config")},
        {.stderrFile = dir.File("stderr.txt"), .timeLimit = std::chrono::seconds(60)});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // RunBinary has returned the exit code by now, so the game has ended and its log can be read
    // whole.
    std::ifstream log(dir.File("data/mergeline.log"));
    std::stringstream text;
    text << log.rdbuf();
    std::string key = MERGELINE_VERSION;
    // Dots become underscores in the expected key: a version 1.2.3 would be looked for as
    // AB_mergeline_v1_2_3.
    for (char& c : key)
        if (c == '.') c = '_';
    // Searches for the line anywhere in the log, so other log lines around it do not matter; on
    // failure the whole log is printed.
    EXPECT_NE(text.str().find("[IRemote] InitializeAbVariable AB_mergeline_v" + key),
              std::string::npos)
        << text.str();
}

}  // namespace
}  // namespace app
