#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/dump.h"
#include "app/input_script.h"
#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/platform/system_language.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/localization/system_language_table.h"
#include "scenes/scene_registry.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Taken before main runs, so the first-frame figure covers the whole start-up.
const auto processStart = std::chrono::steady_clock::now();

void LogFirstFrame(const char* what) {
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
            .count();
    engine::Log::Info(std::string("First frame ") + what + " after " + std::to_string(ms) + " ms");
}

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) {
    stopRequested = 1;
}

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (debugger, drag of the window) is not a leap

std::string BuiltinAssetDir() {
    std::error_code ec;
    // Next to the binary first (an installed copy), then the source tree it was built from.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside / "levels", ec) ||
            fs::is_regular_file(beside / "game_config.json", ec)) {
            return beside.string();
        }
    }
    return MERGELINE_ASSET_DIR;
}

// What a fired ball's connector does on contact, without the flight: a ball with the given
// value joins the chain next to the ball at `index`.
void InsertBall(std::int32_t value, int index, bool isLeft) {
    game::BallsMovementAndGenerator* chain = game::BallsMovementAndGenerator::instance.Get();
    if (!chain) {
        engine::Log::Warning("Script insert: no chain in this scene");
        return;
    }
    engine::World& w = chain->gameObject().world();
    engine::GameObject* obj = w.Instantiate(chain->BallTemplate);
    game::Ball* ball = obj ? obj->GetComponent<game::Ball>() : nullptr;
    if (!ball) return;
    ball->takesFirstValue = false;
    ball->SetCurrentValue(value);
    if (chain->Objects.empty()) {
        engine::Log::Warning("Script insert: the chain is empty");
        ball->ForceDestroy();
        return;
    }
    int clamped = std::clamp(index, 0, static_cast<int>(chain->Objects.size()) - 1);
    obj->transform().SetPosition(chain->Objects[clamped]->transform().Position());
    chain->Insert(isLeft, clamped, ball);
}

// A tap at the centre of a named UI object, pressed and lifted within the frame. False while
// the object is not on screen (a button: not yet tappable).
bool Tap(const std::string& name, engine::Input& input) {
    engine::World* w = engine::World::CurrentOrNull();
    engine::EventSystem* events = w ? engine::EventSystem::Find(*w) : nullptr;
    engine::GameObject* target = events ? events->FindUiObject(name) : nullptr;
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    if (auto* button = target->GetComponent<engine::Button>()) {
        std::vector<engine::Button*> tappable = events->ClickableButtons();
        if (std::find(tappable.begin(), tappable.end(), button) == tappable.end()) return false;
    }
    engine::Vector2 at = rect->ScreenCenter();
    input.PointerDown(at);
    input.PointerUp(at);
    return true;
}

void ApplyScript(const InputScript& script, std::size_t& next, std::int64_t frame,
                 engine::Input& input) {
    while (next < script.actions.size() && script.actions[next].frame <= frame) {
        const ScriptAction& a = script.actions[next];
        // A tap waits for its target to come up; the actions after it wait behind it.
        if (a.action == "tap" && !Tap(a.key, input)) return;
        ++next;
        engine::Vector2 p =
            a.args.size() >= 2 ? engine::Vector2{a.args[0], a.args[1]} : input.pointerPosition();
        if (a.action == "press") input.PointerDown(p);
        if (a.action == "move") input.PointerMove(p);
        if (a.action == "release") input.PointerUp(p);
        if (a.action == "back") input.BackKey();

        if (a.action == "set") engine::Prefs::SetInt(a.key, a.intValue);
        if (a.action == "insert") {
            InsertBall(static_cast<std::int32_t>(a.args[0]), static_cast<int>(a.args[1]),
                       a.args[2] != 0);
        }
    }
}

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "mergeline").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "mergeline").string();
    }
    return "mergeline-data";
}

int RunGame(const Options& options) {
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        std::cerr << "mergeline: --data-dir: cannot create folder '" << dataDir << "'\n";
        return 2;
    }
    if (!options.assetsDir.empty() && !fs::is_directory(options.assetsDir, ec)) {
        std::cerr << "mergeline: --assets: '" << options.assetsDir << "' is not a folder\n";
        return 2;
    }
    InputScript script;
    if (!options.scriptFile.empty()) {
        try {
            script = LoadInputScript(options.scriptFile);
        } catch (const std::exception& e) {
            std::cerr << "mergeline: --script: " << e.what() << "\n";
            return 2;
        }
    }

    if (!options.language.empty()) {
        if (!game::SystemLanguageTable::IsSupported(options.language)) {
            std::string codes;
            for (const auto& c : game::SystemLanguageTable::Codes())
                codes += (codes.empty() ? "" : ", ") + c;
            std::cerr << "mergeline: --lang: '" << options.language << "' is not one of " << codes
                      << "\n";
            return 2;
        }
        engine::SystemLanguage::SetOverride(options.language);
    }

    engine::Log::SetFile((fs::path(dataDir) / "mergeline.log").string());
    if (options.headless) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Assets::SetRoots(BuiltinAssetDir(), options.assetsDir);
    game::Localizator::InitilizeDictionary();
    engine::Random::SetSeed(options.seedGiven ? options.seed : std::random_device{}());
    engine::Log::Info("Seed " + std::to_string(engine::Random::Seed()));

    engine::SqlitePreferencesStore store((fs::path(dataDir) / "prefs.db").string());
    engine::Prefs::SetStore(&store);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int exitCode = 0;
    try {
        engine::RenderOptions ro;
        std::unique_ptr<engine::RenderBackend> backend =
            options.headless ? engine::CreateNullBackend(ro) : engine::CreateWindowBackend(ro);
        engine::Screen::SetSize(ro.width, ro.height);

        engine::Container container;
        scenes::BindServices(container);
        engine::World world;
        world.SetContainer(&container);
        scenes::SceneSettings settings;
        settings.autoplay = options.autoplay;
        scenes::RegisterScenes(world, settings);
        if (!world.HasScene(options.scene)) {
            std::cerr << "mergeline: --scene: unknown scene '" << options.scene << "'\n";
            engine::Prefs::SetStore(nullptr);
            return 2;
        }
        world.LoadScene(options.scene);

        std::int64_t frames = options.frames;
        if (frames < 0 && options.headless) frames = kDefaultHeadlessFrames;
        std::size_t nextAction = 0;
        auto last = std::chrono::steady_clock::now();
        std::unique_ptr<engine::RenderBackend> offscreen;

        while (!stopRequested && !world.QuitRequested() &&
               (frames < 0 || world.time().frameCount < frames)) {
            if (!backend->PumpEvents(world.input())) break;
            std::int64_t frame = world.time().frameCount + 1;
            ApplyScript(script, nextAction, frame, world.input());

            bool lastFrame = frames >= 0 && frame == frames;
            if (options.headless) {
                std::function<void()> draw;
                if (lastFrame && !options.screenshotFile.empty()) {
                    offscreen = engine::CreateOffscreenBackend(ro);
                    draw = [&] { offscreen->DrawWorld(world); };
                }
                world.Step(kHeadlessFrame, draw);
                if (frame == 1) LogFirstFrame("stepped");
            } else {
                auto now = std::chrono::steady_clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                world.Step(std::min(dt, kLongestFrame), [&] {
                    backend->DrawWorld(world);
                    backend->Present();
                });
                if (frame == 1) LogFirstFrame("presented");
                int fps = world.time().targetFrameRate;
                if (fps > 0) {
                    auto budget = std::chrono::duration<double>(1.0 / fps);
                    auto spent = std::chrono::steady_clock::now() - now;
                    if (spent < budget) std::this_thread::sleep_for(budget - spent);
                }
            }
            store.Flush();
        }

        if (!options.screenshotFile.empty()) {
            engine::RenderBackend& shooter = offscreen ? *offscreen : *backend;
            if (!shooter.SaveScreenshot(options.screenshotFile)) exitCode = 1;
        }
        if (!options.dumpFile.empty() && !WriteDump(options.dumpFile, world)) exitCode = 1;
    } catch (const engine::AssetError& e) {
        std::cerr << "mergeline: " << e.what() << "\n";
        engine::Log::Error(e.what());
        exitCode = 1;
    } catch (const std::exception& e) {
        std::cerr << "mergeline: " << e.what() << "\n";
        engine::Log::Error(e.what());
        exitCode = 1;
    }
    store.Flush();
    engine::Prefs::SetStore(nullptr);
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace app
