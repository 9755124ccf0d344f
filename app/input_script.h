#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One timed action of an input script.
struct ScriptAction {
    std::int64_t frame = 0;
    std::string action;  // press, move, release, back, set, insert, tap, pause, resume, advance
    std::vector<float> args;    // press/move/release: x y in screen pixels; advance: seconds
    std::string key;            // set: the preference key; tap: the UI object's name
    std::int32_t intValue = 0;  // set: the value; insert: the ball's value
    std::int32_t index = 0;     // insert: the chain index (0 is the head)
    bool left = false;          // insert: behind the ball at `index`
    int line = 0;
};

/// A parsed input script; see the README for the format.
struct InputScript {
    std::vector<ScriptAction> actions;  // sorted by frame, file order within a frame
    // A recording's header comments ("# seed N", "# lang CODE", "# ads CHOICE", "# frames N"):
    // the run to replay it in, unless the command line says otherwise.
    std::optional<std::uint32_t> seed;
    std::string language;
    std::string ads;  // the simulated networks it was made with ("on" or changes); empty: none
    std::optional<std::int64_t> frames;
};

/// Scripts larger than this are refused rather than read (a device or a runaway file).
inline constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

/// Parses the script text; throws std::runtime_error "<file>:<line>: <reason>".
InputScript ParseInputScript(const std::string& fileName, const std::string& text);
/// Reads and parses a regular file of at most kMaxScriptBytes; throws std::runtime_error.
InputScript LoadInputScript(const std::string& path);

}  // namespace app
