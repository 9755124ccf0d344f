// What the developer console costs: closed, the hooks in the frame (one flag test each), and a
// frame of play drawn with the console closed and open against the canvas alone.
#include <filesystem>
#include <memory>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/debug/imgui_overlay.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_canvas.h"
#include "engine/ui/event_system.h"
#include "game/ui/localization/localizator.h"
#include "scenes/scene_registry.h"

namespace {

namespace fs = std::filesystem;

// The source tree's assets: the bench binary lives in build/<preset>/.
std::string AssetDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir =
        ec ? fs::path("assets") : exe.parent_path().parent_path().parent_path() / "assets";
    return dir.string();
}

// The closed console's share of a frame: an event offered to it and its draw.
void BM_ConsoleClosedHooks(benchmark::State& state) {
    engine::DebugOverlay::SetOpen(false);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::ImGuiOverlay overlay(nullptr, renderer, 540, 960);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        for (auto _ : state) {
            benchmark::DoNotOptimize(overlay.ProcessEvent(motion));
            overlay.Draw();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ConsoleClosedHooks);

// Argument: 0 the canvas alone (no console code at all), 1 the offscreen backend with the
// console closed, 2 with it open over the level.
void BM_FrameOfPlayWithConsole(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Assets::SetRoots(AssetDir());
    game::Localizator::InitilizeDictionary();
    engine::Random::SetSeed(1);
    engine::MemoryPreferencesStore store;
    engine::Prefs::SetStore(&store);
    engine::Screen::SetSize(540, 960);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        const int mode = static_cast<int>(state.range(0));
        auto canvas = std::make_unique<engine::SdlCanvas>(renderer, 540, 960);
        std::unique_ptr<engine::RenderBackend> backend =
            mode == 0 ? nullptr : engine::CreateOffscreenBackend({});
        engine::Container container;
        scenes::BindServices(container);
        engine::World world;
        world.SetContainer(&container);
        scenes::RegisterScenes(world);
        world.LoadScene("Game");
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60);
        engine::EventSystem::Get(world).Click("Play Button");
        for (int i = 0; i < 300; ++i)
            world.Step(1.0f / 60);
        engine::DebugOverlay::SetOpen(mode == 2);
        auto draw = [&] { backend ? backend->DrawWorld(world) : canvas->DrawWorld(world); };
        draw();  // text lines into the cache, the console's font made
        const std::uint64_t before = engine::DebugOverlay::Collections();
        for (auto _ : state) {
            state.PauseTiming();  // the chain rolls on between frames; only drawing counts
            world.Step(1.0f / 60);
            state.ResumeTiming();
            draw();
        }
        state.counters["console_fills"] =
            static_cast<double>(engine::DebugOverlay::Collections() - before);
        engine::DebugOverlay::SetOpen(false);
        backend.reset();
        canvas.reset();
    }
    engine::Prefs::SetStore(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FrameOfPlayWithConsole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
