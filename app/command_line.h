#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;  // print the version and stop
    bool headless = false;
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // files here replace built-in assets of the same relative path
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::int64_t frames = -1;  // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::string scriptFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::string recordFile;  // the run's input, written as a script that replays it
    std::string scene = "Game";
    bool autoplay = false;
    std::string language;   // empty: the system's
    std::string remoteUrl;  // the remote configuration server; empty: the settings' address
    // The calendar clock: headless runs start it at `nowSeconds` (default: the system time) and
    // move it one frame step per frame; the window reads the system clock. Both add the offset.
    std::optional<std::int64_t> nowSeconds;
    std::int64_t clockOffsetSeconds = 0;
    // Stored before the first scene is built, as a script's frame-0 `set` lines are.
    std::vector<std::pair<std::string, std::int32_t>> presets;
    std::string analyticsUrl;  // the analytics collector; empty: the settings' (or none)
    // The simulated ad networks: "on", "off", or changes such as "fill=0.5,delay=2" (on). Not
    // given: on in the window, off (the do-nothing ads) headless.
    std::optional<std::string> ads;
};

inline constexpr std::int64_t kDefaultHeadlessFrames = 600;

/// Either options or a one-line reason why the arguments are wrong.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string HelpText();

}  // namespace app
