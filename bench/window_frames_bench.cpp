// The longest frame of a scripted walk through every screen and window of the level scene,
// drawn and presented in a real window (SDL_VIDEODRIVER=dummy, Xvfb or a display): the first
// appearance of a window or a level must not stall. Run each language in a fresh process, as
// a player meets the windows for the first time:
//   SDL_VIDEODRIVER=dummy ./build/default/mergeline_bench
//     --benchmark_filter='BM_LongestFrameThroughEveryWindow/0/'   (0 en, 1 ar, 2 cn, 3 fr, 4 vi)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/localization/localizator.h"
#include "scenes/scene_registry.h"

namespace {

const char* const kLanguages[] = {"en", "ar", "cn", "fr", "vi"};

// One step of the walk: at `frame` (after the previous step), tap a button, press back, or
// show a window the way its session event would.
struct Step {
    int wait;
    enum { Tap, Back, Show } what;
    const char* name;
};
const Step kWalk[] = {
    {150, Step::Back, ""},  // the splash ends; the exit window over the start screen
    {60, Step::Tap, "No Button"},
    {40, Step::Tap, "Play Button"},
    {90, Step::Tap, "Pause Button"},
    {60, Step::Tap, "Continue Button"},
    {60, Step::Tap, "Pause Button"},
    {60, Step::Tap, "Restart Button"},  // the level scene again, built anew, playing at once
    {90, Step::Show, "Revive Window"},
    {60, Step::Tap, "No Thanks Button"},  // lost: the end window
    {90, Step::Tap, "Retry Button"},      // the level again
    {150, Step::Back, ""},                // the pause window
    {60, Step::Tap, "Continue Button"},
    {60, Step::Show, "End Window"},
    {90, Step::Tap, "Home Button"},
    {90, Step::Back, ""},
};

// CPU time of this thread: a frame's own work, whatever else the machine runs.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool Tap(engine::World& world, const std::string& name) {
    engine::EventSystem* events = engine::EventSystem::Find(world);
    engine::GameObject* target = events ? events->FindUiObject(name) : nullptr;
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    if (auto* button = target->GetComponent<engine::Button>()) {
        std::vector<engine::Button*> tappable = events->ClickableButtons();
        if (std::find(tappable.begin(), tappable.end(), button) == tappable.end()) return false;
    }
    world.input().PointerDown(rect->ScreenCenter());
    world.input().PointerUp(rect->ScreenCenter());
    return true;
}

void BM_LongestFrameThroughEveryWindow(benchmark::State& state) {
    const char* lang = kLanguages[state.range(0)];
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    game::Localizator::InitilizeDictionary();
    game::Localizator::activeLanguage = lang;
    engine::MemoryPreferencesStore store;
    engine::Prefs::SetStore(&store);
    using Clock = std::chrono::steady_clock;
    double longest = 0, longestCpu = 0, longestText = 0, firstFrame = 0, total = 0;
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    int frames = 0, stalls = 0, missed = 0;
    for (auto _ : state) {
        engine::RenderOptions options;
        std::unique_ptr<engine::RenderBackend> backend = engine::CreateWindowBackend(options);
        engine::Screen::SetSize(options.width, options.height);
        engine::Container container;
        scenes::BindServices(container);
        engine::World world;
        world.SetContainer(&container);
        scenes::RegisterScenes(world);
        world.LoadScene("Game");
        auto frame = [&] {
            backend->PumpEvents(world.input());
            auto start = Clock::now();
            double cpuStart = ThreadMs();
            double textStart = fonts.WorkSeconds();
            world.Step(1.0f / 60, [&] {
                backend->DrawWorld(world);
                backend->Present();
            });
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            double cpu = ThreadMs() - cpuStart;
            double text = (fonts.WorkSeconds() - textStart) * 1e3;
            if (++frames == 1) {
                firstFrame = ms;
                return;
            }
            longest = std::max(longest, ms);
            longestCpu = std::max(longestCpu, cpu);
            longestText = std::max(longestText, text);
            total += ms;
            if (cpu > 33) ++stalls;
        };
        for (const Step& step : kWalk) {
            for (int i = 0; i < step.wait; ++i)
                frame();
            bool done = true;
            if (step.what == Step::Tap) {
                done = false;
                for (int tries = 0; tries < 120 && !done; ++tries) {
                    done = Tap(world, step.name);
                    if (!done) frame();
                }
            } else if (step.what == Step::Back) {
                world.input().BackKey();
            } else {
                done = false;
                for (auto* rect : world.FindObjectsOfType<engine::RectTransform>(true)) {
                    if (rect->gameObject().name != step.name) continue;
                    rect->gameObject().SetActive(true);
                    done = true;
                }
            }
            if (!done) {
                ++missed;
                std::fprintf(stderr, "walk: %s did not come up (frame %d)\n", step.name, frames);
            }
            frame();
        }
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_cpu_ms"] = longestCpu;
    state.counters["longest_text_ms"] = longestText;  // opening fonts and rendering lines
    state.counters["text_total_ms"] = fonts.WorkSeconds() * 1e3;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["mean_ms"] = frames > 1 ? total / (frames - 1) : 0;
    state.counters["frames_over_33ms_cpu"] = stalls;
    state.counters["steps_missed"] = missed;
    state.counters["font_opens"] = fonts.FontOpens();
    engine::Prefs::SetStore(nullptr);
}
BENCHMARK(BM_LongestFrameThroughEveryWindow)
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
