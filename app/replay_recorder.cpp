/*
 * Writes a running game out as a text script, one line per event. WriteHeader comes first, then
 * CaptureFrame for each frame and CopyAction for script actions, and Finish last, since it closes
 * the file. Button clicks arrive through connections between captures and wait in clicked_ until
 * CaptureFrame writes or drops them. A failed line does not interrupt the game: the first error is
 * kept in failed_ and error_, and Finish reports it.
 */
#include "app/replay_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <variant>

#include "app/input_script.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace app {

namespace {

// Nine significant digits bring a float back bit for bit.
std::string Point(engine::Vector2 p) {
    // The longest float here, such as -1.17549435e-38, takes 15 characters, so two of them, a
    // space and the terminator need 32.
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// The shortest name or path ("Sound/Button") under which a tap finds this object again.
std::string TapName(engine::EventSystem& events, engine::GameObject& target) {
    // Starts with the bare name and puts one parent's name in front each round until the lookup
    // returns this very object, not a namesake. If even the path from the root does not, the bare
    // name is used.
    std::string path = target.name;
    for (engine::Transform* t = &target.transform();;) {
        if (events.FindUiObject(path) == &target) return path;
        t = t->Parent();
        if (!t) return target.name;
        path = t->gameObject().name + "/" + path;
    }
}

}  // namespace

ReplayRecorder::ReplayRecorder(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) throw std::runtime_error(path + ": " + std::strerror(errno));
}

ReplayRecorder::~ReplayRecorder() {
    // Finish leaves file_ null, so this closes only a recording that was not finished.
    if (file_) std::fclose(file_);
}

void ReplayRecorder::WriteHeader(std::uint32_t seed, const std::string& language,
                                 const std::string& ads) {
    std::fprintf(file_,
                 "# A recorded game. Replay it with: mergeline --headless --script FILE\n"
                 "# seed %u\n# lang %s\n",
                 seed, language.c_str());
    // The networks decide what the game offers and when: the replay needs the same ones.
    if (!ads.empty()) std::fprintf(file_, "# ads %s\n", ads.c_str());
    for (const auto& entry : engine::Prefs::Store().All()) {
        // A script's set line carries a 32-bit integer, so preferences of other types are left
        // out.
        if (const auto* v = std::get_if<std::int32_t>(&entry.second)) {
            Line(0, "set " + entry.first + " " + std::to_string(*v));
        }
    }
    std::fflush(file_);
}

void ReplayRecorder::Line(std::int64_t frame, const std::string& text) {
    // Only the first failure stores errno, so later ones cannot hide the original cause.
    if (std::fprintf(file_, "%lld %s\n", static_cast<long long>(frame), text.c_str()) < 0 &&
        !failed_) {
        failed_ = true;
        error_ = errno;
    }
}

void ReplayRecorder::ListenToButtons(engine::World& world) {
    // Entries of destroyed buttons go first. Those still listed are skipped below, because a
    // second connection would record each click twice.
    std::erase_if(listened_, [](const Listened& l) { return !l.button; });
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>()) {
        if (std::any_of(listened_.begin(), listened_.end(),
                        [b](const Listened& l) { return l.button == b; }))
            continue;
        engine::WeakRef<engine::Button> ref(b);
        // The connection ends with the recorder, which may go before the scene's buttons.
        listened_.push_back({ref, b->onClick.Connect([this, ref] { clicked_.push_back(ref); })});
    }
}

void ReplayRecorder::CaptureFrame(engine::World& world) {
    std::int64_t frame = world.time().frameCount;
    const engine::Input& input = world.input();
    engine::Vector2 at = input.pointerPosition();
    bool pressed = input.pointerPressedThisFrame();
    bool released = input.pointerReleasedThisFrame();
    bool wrote = false;
    auto line = [&](const std::string& text) {
        Line(frame, text);
        wrote = true;
    };
    // One position per frame: an edge carries it, otherwise a move.
    if (pressed && released) {
        // Still held: the old gesture ended and a new one began.
        line(input.pointerHeld() ? "release " + Point(at) : "press " + Point(at));
        // With both edges in one frame, the final state tells their order: not held now means
        // press came first, then release.
        line(input.pointerHeld() ? "press " + Point(at) : "release " + Point(at));
    } else if (pressed) {
        line("press " + Point(at));
    } else if (released) {
        line("release " + Point(at));
    } else if (!(at == last_)) {
        line("move " + Point(at));
    }
    // Updated on edges too, so a pointer resting where it was pressed writes no move in the next
    // frame.
    last_ = at;
    if (input.backPressedThisFrame()) line("back");

    // A click the pointer did not make (the bot presses buttons directly) replays as a tap.
    if (!released) {
        // On a release frame the clicks are taken as the release's own work. A tap line as well
        // would click the button a second time on replay.
        engine::EventSystem* events = engine::EventSystem::Find(world);
        for (const auto& ref : clicked_) {
            // A button destroyed since its click leaves an empty reference and gets no line.
            if (engine::Button* b = ref.Get(); b && events) {
                line("tap " + TapName(*events, b->gameObject()));
            }
        }
    }
    // Cleared even when nothing was written, or a release's clicks would turn into taps in the
    // next frame.
    clicked_.clear();
    ListenToButtons(world);
    if (wrote) std::fflush(file_);
}

void ReplayRecorder::CopyAction(std::int64_t frame, const ScriptAction& a) {
    if (a.action == "set") Line(frame, "set " + a.key + " " + std::to_string(a.intValue));
    if (a.action == "insert") {
        Line(frame, "insert " + std::to_string(a.intValue) + " " + std::to_string(a.index) +
                        (a.left ? " left" : " right"));
    }
}

bool ReplayRecorder::Finish(std::int64_t frames, std::string& why) {
    std::fprintf(file_, "# frames %lld\n", static_cast<long long>(frames));
    // A successful fprintf may only have filled the buffer, so a full disk can first show up here
    // or in fclose. Both results count.
    if (std::fflush(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    if (std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    file_ = nullptr;
    if (failed_) why = path_ + ": " + (error_ ? std::strerror(error_) : "write failed");
    return !failed_;
}

}  // namespace app
