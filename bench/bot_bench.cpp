// The autoplay bot on the real levels: one turn of its search, and the frames of a level it
// plays (the longest of them, and how much faster than real time they run).

#include <algorithm>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "game/bot/autoplay_bot.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/start_window.h"
#include "scenes/scene_registry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// This thread's CPU time: a frame's cost without the time other processes took the core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A level's game scene as the win-rate tool plays it: headless, a fixed seed, an empty store.
struct Level {
    engine::MemoryPreferencesStore store;
    std::unique_ptr<engine::RenderBackend> backend;
    engine::Container container;
    engine::World world;

    explicit Level(int level) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        game::Localizator::InitilizeDictionary();
        engine::RenderOptions ro;
        backend = engine::CreateNullBackend(ro);
        engine::Screen::SetSize(ro.width, ro.height);
        engine::Prefs::SetStore(&store);
        game::LevelTarget::SetCurrentLevel(level - 1);
        game::StartWindow::QuickLaunch = true;
        game::PlayHolds::ReleaseAll();
        game::GameManager::SetScore(0);
        engine::Random::SetSeed(static_cast<std::uint32_t>(level * 1000));
        scenes::BindServices(container);
        world.SetContainer(&container);
        scenes::RegisterScenes(world, {.autoplay = true});
        world.LoadScene("Game");
    }
    ~Level() { engine::Prefs::SetStore(nullptr); }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    game::AutoplayBot* Bot() {
        auto bots = world.FindObjectsOfType<game::AutoplayBot>(true);
        return bots.empty() ? nullptr : bots.front();
    }
};

// One turn: every aim of the fan foreseen and rated, on a level whose chain is out.
void BM_BotTurn(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    game::BallsMovementAndGenerator* chain = nullptr;
    for (int f = 0; f < 1200; ++f) {
        level.world.Step(kFrame);
        chain = game::BallsMovementAndGenerator::instance.Get();
        if (chain && chain->Objects.size() >= 25) break;
    }
    game::AutoplayBot* bot = level.Bot();
    if (!bot) {
        state.SkipWithError("no bot in the scene");
        return;
    }
    // The bot may have just fired: with the bot off, wait for the next ball to load, or the
    // turn sees no ball and ends at once.
    bot->SetEnabled(false);
    auto loaded = [bot] { return bot->shooter.Get() && bot->shooter.Get()->CurrentBall.Get(); };
    for (int f = 0; f < 600 && !loaded(); ++f)
        level.world.Step(kFrame);
    if (!loaded()) {
        state.SkipWithError("no ball loaded");
        return;
    }
    bot->coarseStride = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(bot->Choose());
    state.counters["balls"] = chain ? static_cast<double>(chain->Objects.size()) : 0;
    state.counters["flights"] = bot->FlightsLastTurn();
}
// Arguments: the level, and the stride of the search's first pass (1: every aim).
BENCHMARK(BM_BotTurn)->ArgsProduct({{1, 8, 21, 30}, {1, 4, 8}})->Unit(benchmark::kMicrosecond);

// A minute of a level with the bot playing, frame by frame: the longest frame in which the
// bot took its turn, the longest other frame, and the simulated seconds per second of the
// thread's CPU time (what a core to itself would give).
void BM_AutoplayMinute(benchmark::State& state) {
    double longestTurn = 0, longestOther = 0, spent = 0;
    int minutes = 0;
    auto turns = [](game::AutoplayBot* bot) {
        if (!bot) return 0;
        const game::AutoplayBot::Tally& t = bot->Shots();
        return t.merging + t.free + t.wasted;
    };
    for (auto _ : state) {
        Level level(static_cast<int>(state.range(0)));
        level.world.Step(kFrame);  // the scene's first frame builds it: not play
        game::AutoplayBot* bot = level.Bot();
        for (int f = 0; f < 3600; ++f) {
            int before = turns(bot);
            double t0 = ThreadSeconds();
            level.world.Step(kFrame);
            double s = ThreadSeconds() - t0;
            bot = level.Bot();  // a new level brings a new bot
            double& longest = turns(bot) != before ? longestTurn : longestOther;
            longest = std::max(longest, s);
            spent += s;
        }
        ++minutes;
    }
    state.counters["turn_frame_ms"] = longestTurn * 1000;
    state.counters["other_frame_ms"] = longestOther * 1000;
    state.counters["x_real_time"] = spent > 0 ? 60.0 * minutes / spent : 0;
}
BENCHMARK(BM_AutoplayMinute)->Arg(1)->Arg(8)->Arg(21)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
