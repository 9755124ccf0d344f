#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class Button;
class Input;
class World;
}  // namespace engine

namespace app {

struct ScriptAction;

/// Writes what the player did as an input script that replays the run: presses, moves,
/// releases and the back key with their frames, taps that bypassed the pointer (the bot's),
/// and the script's own set and insert actions. The header comments hold the seed, the
/// language, the simulated ad networks and the starting preferences; the last line the frame
/// count.
class ReplayRecorder {
public:
    /// Opens the file; throws std::runtime_error when it cannot.
    explicit ReplayRecorder(const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The header: the run's seed and language, its ad networks (`ads`: "on" or the changes
    /// of --ads; empty when the run has none), and the integer preferences it starts from (as
    /// frame-0 `set` lines, applied before the first scene is built).
    void WriteHeader(std::uint32_t seed, const std::string& language, const std::string& ads = {});
    /// This frame's input, read at the end of the frame (before its edges are cleared).
    void CaptureFrame(engine::World& world);
    /// A script action that is not input (set, insert), applied before `frame`.
    void CopyAction(std::int64_t frame, const ScriptAction& action);
    /// Writes the frame count; false, with the reason, when the file could not be written.
    bool Finish(std::int64_t frames, std::string& why);

private:
    void Line(std::int64_t frame, const std::string& text);
    void ListenToButtons(engine::World& world);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
    engine::Vector2 last_;  // where a fresh Input starts
    struct Listened {
        engine::WeakRef<engine::Button> button;
        engine::Connection click;
    };
    std::vector<Listened> listened_;
    std::vector<engine::WeakRef<engine::Button>> clicked_;  // this frame
};

}  // namespace app
