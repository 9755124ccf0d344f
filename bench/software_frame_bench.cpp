// One frame of play drawn by SDL's software renderer: the game scene a few seconds after Play,
// drawn into a 540 × 960 surface (no present) while the chain rolls.
#include <filesystem>
#include <memory>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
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

void BM_SoftwareFrameOfPlay(benchmark::State& state) {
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
        auto canvas = std::make_unique<engine::SdlCanvas>(renderer, 540, 960);
        engine::Container container;
        scenes::BindServices(container);
        engine::World world;
        world.SetContainer(&container);
        scenes::RegisterScenes(world);
        world.LoadScene("Game");
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60);
        engine::EventSystem::Get(world).Click("Play Button");
        for (int i = 0; i < 900; ++i)
            world.Step(1.0f / 60);
        canvas->SetStaticLayerCache(state.range(0) != 0);
        canvas->SetTintCache(state.range(0) != 0);
        canvas->DrawWorld(world);  // text lines into the cache, the layer made
        for (auto _ : state) {
            state.PauseTiming();  // the chain rolls on between frames; only drawing counts
            world.Step(1.0f / 60);
            state.ResumeTiming();
            canvas->DrawWorld(world);
        }
        state.counters["vertices"] = canvas->Stats().vertices;
        canvas.reset();
    }
    engine::Prefs::SetStore(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// Argument: the static layer, kept pictures and tinted copies off (0) or on (1), as the
// window has them.
BENCHMARK(BM_SoftwareFrameOfPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
