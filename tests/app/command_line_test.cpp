#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace app {
namespace {

ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mergeline");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = Parse({"--headless", "--data-dir", "D", "--assets", "A", "--seed", "42",
                           "--frames", "300", "--script", "s.txt", "--dump", "o.json",
                           "--screenshot", "p.png", "--scene", "Game"});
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
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_EQ(r.error, c.reason);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace app
