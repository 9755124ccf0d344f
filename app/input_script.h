#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace app {

/// One timed action of an input script.
struct ScriptAction {
    std::int64_t frame = 0;
    std::string action;         // press, move, release, back, set, insert, tap
    std::vector<float> args;    // press/move/release: x y in screen pixels
    std::string key;            // set: the preference key; tap: the UI object's name
    std::int32_t intValue = 0;  // set: the value
    int line = 0;
};

/// A parsed input script; see the README for the format.
struct InputScript {
    std::vector<ScriptAction> actions;  // sorted by frame, file order within a frame
};

/// Parses the script text; throws std::runtime_error "<file>:<line>: <reason>".
InputScript ParseInputScript(const std::string& fileName, const std::string& text);
InputScript LoadInputScript(const std::string& path);

}  // namespace app
