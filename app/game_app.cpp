#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "app/dump.h"
#include "app/frame_pacer.h"
#include "app/input_script.h"
#include "app/replay_recorder.h"
#include "app/screenshot_crop.h"
#include "app/whole_file.h"
#include "engine/assets/asset_reader.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/net/platform_http_client.h"
#include "engine/platform/application_events.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/open_address.h"
#include "engine/platform/system_language.h"
#include "engine/platform/wall_clock.h"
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
#include "scenes/ads_wiring.h"
#include "scenes/analytics_wiring.h"
#include "scenes/notifications_wiring.h"
#include "scenes/scene_registry.h"
#include "services/quorvel_remote/remote_settings.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "app/web_page.h"

#include <emscripten.h>
#endif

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

constexpr float kFrameStep = 1.0f / 60.0f;  // headless and windowed alike
constexpr float kLongestFrame = 0.1f;       // a stall (debugger, drag of the window) is not a leap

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
void InsertBall(std::int32_t value, std::int32_t index, bool isLeft) {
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
                 engine::Input& input, ReplayRecorder* recorder) {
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
        if (a.action == "pause") engine::ApplicationEvents::Pause();
        if (a.action == "resume") engine::ApplicationEvents::Resume();
        if (a.action == "advance") {
            engine::WallClock::Advance(static_cast<std::int64_t>(std::llround(a.args[0] * 1000.0)));
        }

        // Frame-0 settings went in before the scene was built.
        if (a.action == "set" && a.frame > 0) engine::Prefs::SetInt(a.key, a.intValue);
        if (a.action == "insert") InsertBall(a.intValue, a.index, a.left);
        if (recorder && (a.action == "insert" || (a.action == "set" && a.frame > 0))) {
            recorder->CopyAction(frame, a);
        }
    }
}

// Reports a failure once on stderr (the log would print it there a second time); the log file
// gets the line too.
void Fail(const std::string& message) {
    std::cerr << "mergeline: " << message << "\n";
    engine::Log::WriteToFile(engine::LogLevel::Error, message);
}

// The window must be a real one: SDL would otherwise fall back to its offscreen driver and the
// game would run unseen for ever. An explicit SDL_VIDEODRIVER (dummy in tests) is obeyed.
void AskForARealDisplay() {
#ifdef __EMSCRIPTEN__
    return;  // the page's canvas is the display
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) {
        std::string drivers;
        if (const char* x = std::getenv("DISPLAY"); x && *x) drivers += "x11,";
        if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) drivers += "wayland,";
        setenv("SDL_VIDEODRIVER", (drivers + "kmsdrm").c_str(), 1);
    }
}

// The screenshot goes through a temporary file so that a failed write can name its reason
// ("No space left on device"): the backend reports only that it failed.
bool SaveScreenshot(engine::RenderBackend& shooter, const std::string& path,
                    const std::string& dataDir, const std::optional<ScreenshotCrop>& crop) {
    std::string temp =
        (fs::path(dataDir) / (".screenshot-" + std::to_string(getpid()) + ".png")).string();
    std::string png, why = "nothing was drawn";
    bool ok = shooter.SaveScreenshot(temp) && (!crop || CropScreenshot(temp, *crop, why)) &&
              ReadWholeFile(temp, png, why) && WriteWholeFile(path, png, why);
    std::error_code ec;
    fs::remove(temp, ec);
    if (!ok) Fail("--screenshot: cannot write '" + path + "': " + why);
    return ok;
}

constexpr int kMostStepsPerFrame = 6;  // kLongestFrame of steps

// Headless, the calendar clock moves with the fixed frames: 50 ms every three frames.
void AdvanceHeadlessClock() {
    static int third = 0;
    engine::WallClock::Advance(third == 2 ? 16 : 17);
    third = (third + 1) % 3;
}

// One game from set-up to quit: what the frame loop needs between frames. The desktop calls
// Frame in a loop; the browser once per animation frame.
struct GameSession {
    Options options;
    std::int64_t frames = -1;
    InputScript script;
    std::optional<engine::SqlitePreferencesStore> store;
    std::unique_ptr<ReplayRecorder> recorder;
    engine::RenderOptions ro;
    std::unique_ptr<engine::RenderBackend> backend;
    std::unique_ptr<engine::HttpClient> http;
    std::optional<engine::Container> container;
    std::optional<engine::World> world;

    std::size_t nextAction = 0;
    std::unique_ptr<engine::RenderBackend> offscreen;
    FramePacer pacer{60};
    double behind = kFrameStep;  // real seconds not yet stepped: the first frame is due
    FramePacer::Clock::time_point last;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() { TearDownWorld(); }

    // The world and its services go first; requests they still hold end with them.
    void TearDownWorld() {
        world.reset();
        container.reset();
        if (http) engine::Http::SetClient(nullptr);
        http.reset();
        offscreen.reset();
        backend.reset();
    }

    bool Running() const {
        return !stopRequested && !world->QuitRequested() &&
               (frames < 0 || world->time().frameCount < frames);
    }

    // One pass of the loop: events, then as many fixed steps as real time asks for. False
    // once the game is over.
    bool Frame() {
        if (!Running()) return false;
        engine::World& w = *world;
        if (!backend->PumpEvents(w.input())) return false;
        int steps = 1;
        if (!options.headless) {
            auto now = FramePacer::Clock::now();
            behind += std::min(std::chrono::duration<double>(now - last).count(),
                               static_cast<double>(kLongestFrame));
            last = now;
            // Rounded: a beat a little early or late still makes one step.
            steps = std::min(kMostStepsPerFrame,
                             static_cast<int>(std::floor(behind / kFrameStep + 0.5)));
            behind = steps == kMostStepsPerFrame ? 0 : behind - steps * kFrameStep;
            if (steps == 0) {
#ifndef __EMSCRIPTEN__
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(kFrameStep * 0.5 - behind));
#endif
                return true;
            }
        }
        for (int i = 0; i < steps && Running(); ++i) {
            std::int64_t frame = w.time().frameCount + 1;
            ApplyScript(script, nextAction, frame, w.input(), recorder.get());
            engine::Http::Drain();  // answers of the network, on the main loop
            bool lastFrame = frames >= 0 && frame == frames;
            bool show = !options.headless && (i == steps - 1 || lastFrame);
            if (options.headless && lastFrame && !options.screenshotFile.empty()) {
                offscreen = engine::CreateOffscreenBackend(ro);
            }
            w.Step(kFrameStep, [&] {
                if (recorder) recorder->CaptureFrame(w);
                if (offscreen && lastFrame) offscreen->DrawWorld(w);
                if (!show) return;
                backend->DrawWorld(w);
                backend->Present();
            });
            if (frame == 1) LogFirstFrame(options.headless ? "stepped" : "presented");
            if (options.headless) AdvanceHeadlessClock();
            store->Flush();
        }
#ifndef __EMSCRIPTEN__
        // The browser's animation frames set the beat there.
        if (!options.headless) {
            int fps = w.time().targetFrameRate;
            pacer.SetRate(fps > 0 ? fps : 60);
            pacer.Wait();
        }
#endif
        return true;
    }
};

#ifdef __EMSCRIPTEN__
// The browser's main loop: one Frame per animation frame. The session lives as long as the
// page; a quit ends the loop, saves and leaves the last picture on the canvas.
void RunInBrowser(std::unique_ptr<GameSession> owned) {
    GameSession* session = owned.release();
    WebPage::Install(*session->world, *session->store);
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* s = static_cast<GameSession*>(arg);
            bool more = false;
            try {
                more = s->Frame();
            } catch (const std::exception& e) {
                Fail(e.what());
            }
            WebPage::AfterFrame();
            if (more) return;
            emscripten_cancel_main_loop();
            engine::ApplicationEvents::Quit();
            s->store->Flush();  // never waits on the main thread; the page syncs it
            WebPage::Sync();
        },
        session, 0, 0);
}
#endif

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
    if (options.version) {
        std::cout << "mergeline " << MERGELINE_VERSION << "\n";
        return 0;
    }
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

    // A recording's header settles the run it replays, unless the command line says otherwise.
    std::string language = !options.language.empty() ? options.language : script.language;
    if (!language.empty()) {
        if (!game::SystemLanguageTable::IsSupported(language)) {
            std::string codes;
            for (const auto& c : game::SystemLanguageTable::Codes())
                codes += (codes.empty() ? "" : ", ") + c;
            std::cerr << "mergeline: " << (options.language.empty() ? "--script: lang" : "--lang")
                      << ": '" << language << "' is not one of " << codes << "\n";
            return 2;
        }
        engine::SystemLanguage::SetOverride(language);
    }
    // So do its ad networks: a game recorded with them replays with them.
    std::optional<std::string> adsChoice = options.ads;
    if (!adsChoice && !script.ads.empty()) adsChoice = script.ads;
    std::int64_t frames = options.frames;
    if (frames < 0 && script.frames) frames = *script.frames;
    if (frames < 0 && options.headless) frames = kDefaultHeadlessFrames;

    std::string logPath = (fs::path(dataDir) / "mergeline.log").string();
    engine::Log::SetFile(logPath);
    if (options.headless) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Assets::SetRoots(BuiltinAssetDir(), options.assetsDir);
    game::Localizator::InitilizeDictionary();
    engine::Random::SetSeed(options.seedGiven ? options.seed
                            : script.seed     ? *script.seed
                                              : std::random_device{}());
    engine::Log::Info("Seed " + std::to_string(engine::Random::Seed()));

    engine::ApplicationEvents::ResetState();
    // A headless run opens no browser: the address goes to the log only.
    if (options.headless) engine::OpenAddress::SetOpener(engine::OpenAddress::LogOnly);
    if (options.headless) {
        // A fixed clock keeps a headless run's dates the same from run to run.
        engine::WallClock::SetFixed(options.nowSeconds ? *options.nowSeconds * 1000
                                                       : engine::WallClock::NowMs());
    }
    engine::WallClock::Advance(options.clockOffsetSeconds * 1000);

    scenes::SetReminderScheduleFile((fs::path(dataDir) / "reminders.json").string());
    // Held on the heap: a browser's main loop returns to the page between frames.
    auto session = std::make_unique<GameSession>();
    session->options = options;
    session->frames = frames;
    engine::SqlitePreferencesStore& store =
        session->store.emplace((fs::path(dataDir) / "prefs.db").string());
    engine::Prefs::SetStore(&store);
    for (const auto& [key, value] : options.presets)
        engine::Prefs::SetInt(key, value);
    for (const ScriptAction& a : script.actions) {
        if (a.frame == 0 && a.action == "set") engine::Prefs::SetInt(a.key, a.intValue);
    }

    // Declared before the world: the buttons it listens to die first.
    std::unique_ptr<ReplayRecorder>& recorder = session->recorder;
    if (!options.recordFile.empty()) {
        try {
            recorder = std::make_unique<ReplayRecorder>(options.recordFile);
        } catch (const std::exception& e) {
            std::cerr << "mergeline: --record: " << e.what() << "\n";
            engine::Prefs::SetStore(nullptr);
            return 2;
        }
        recorder->WriteHeader(engine::Random::Seed(), game::SystemLanguageTable::CurrentCode(),
                              adsChoice && *adsChoice != "off" ? *adsChoice : "");
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int exitCode = 0;
    try {
        engine::RenderOptions& ro = session->ro;
        if (!options.headless) AskForARealDisplay();
        std::unique_ptr<engine::RenderBackend>& backend = session->backend;
        try {
            backend =
                options.headless ? engine::CreateNullBackend(ro) : engine::CreateWindowBackend(ro);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(e.what()) +
                                     " (no display: start it under X11 or Wayland, or use "
                                     "--headless)");
        }
        engine::Screen::SetSize(ro.width, ro.height);
        // Sound only in the window: headless runs stay silent and deterministic.
        if (!options.headless) engine::Audio::Open();

        // Before the services and the world: requests they still hold end before it goes,
        // and the quit abandons any left in flight.
        session->http = engine::CreatePlatformHttpClient();
        engine::Http::SetClient(session->http.get());
        quorvel::remote::RemoteSettings::SetUrlOverride(options.remoteUrl);
        scenes::AdsRunOptions ads;
        // A recording replays headless, where the networks are off unless asked for: it is
        // made without them too, unless --ads says otherwise.
        ads.simulated =
            adsChoice ? *adsChoice != "off" : !options.headless && options.recordFile.empty();
        ads.overrides = adsChoice && *adsChoice != "on" && *adsChoice != "off" ? *adsChoice : "";
        ads.headless = options.headless;
        ads.language = language;
        ads.seed = engine::Random::Seed();
        scenes::SetAdsRunOptions(ads);
        engine::Container& container = session->container.emplace();
        scenes::SetAnalyticsDelivery({dataDir, options.analyticsUrl});
        scenes::BindServices(container);
        engine::World& world = session->world.emplace();
        world.SetContainer(&container);
        scenes::SceneSettings settings;
        settings.autoplay = options.autoplay;
        engine::DebugOverlay::SetOpen(options.console);
        scenes::RegisterScenes(world, settings);
        if (!world.HasScene(options.scene)) {
            std::cerr << "mergeline: --scene: unknown scene '" << options.scene << "'\n";
            engine::Prefs::SetStore(nullptr);
            return 2;
        }
        world.LoadScene(options.scene);

        session->script = std::move(script);
        // The window runs the same fixed logic step as a headless run, as many per shown frame
        // as real time asks for, so a game played in the window replays exactly. Where the
        // present waits for the display, the display sets the beat; otherwise the timer does.
        FramePacer& pacer = session->pacer;
        pacer.SetDisplayPaced(!options.headless && backend->PresentWaitsForDisplay());
        session->last = FramePacer::Clock::now();
#ifdef __EMSCRIPTEN__
        // The page's animation frames drive the game from here on; RunGame returns to the page.
        if (!options.headless) {
            RunInBrowser(std::move(session));
            return 0;
        }
#endif
        while (session->Frame()) {
        }
        std::unique_ptr<engine::RenderBackend>& offscreen = session->offscreen;
        // Listeners save what a quit must keep (session time, reminders) while the world lives.
        engine::ApplicationEvents::Quit();
        if (!options.headless) {
            engine::Log::Info(std::string("Frame pacing (") +
                              (pacer.DisplayPaced() ? "display" : "timer") +
                              "): " + pacer.Summary());
        }

        if (!options.screenshotFile.empty()) {
            engine::RenderBackend& shooter = offscreen ? *offscreen : *backend;
            if (!SaveScreenshot(shooter, options.screenshotFile, dataDir, options.screenshotCrop))
                exitCode = 1;
        }
        std::string why;
        if (!options.dumpFile.empty() && !WriteDump(options.dumpFile, world, why)) {
            Fail("--dump: cannot write '" + options.dumpFile + "': " + why);
            exitCode = 1;
        }
        if (recorder && !recorder->Finish(world.time().frameCount, why)) {
            Fail("--record: cannot write " + why);
            exitCode = 1;
        }
    } catch (const std::exception& e) {
        Fail(e.what());
        exitCode = 1;
    }
    session->TearDownWorld();
    engine::Audio::Close();
    engine::NotificationCenter::Flush();  // a reminder shown just before quitting still goes out
    // Before the log closes, so a write that could not be saved is logged to the file too.
    store.FlushAndWait(std::chrono::seconds(2));
    engine::Prefs::SetStore(nullptr);
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace app
