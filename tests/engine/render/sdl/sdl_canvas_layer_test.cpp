#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sdl/sdl_canvas.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A software renderer drawing into its own surface.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlCanvas> canvas = std::make_unique<SdlCanvas>(renderer, 90, 160);
    ~Target() {
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y) {
            std::memcpy(&out[static_cast<std::size_t>(y) * surface->w],
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(surface->w) * 4);
        }
        return out;
    }
};

TEST(SdlCanvasLayerTest, TheStaticLayerDrawsExactlyWhatDrawingEverythingDraws) {
    World world;
    // Enough still pictures below to be worth a layer: a backdrop and a row of tiles.
    auto* still = world.CreateObject("still")->AddComponent<SpriteRenderer>();
    still->sprite = Sprite("square");
    still->size = {4, 10};
    still->color = {0.2f, 0.6f, 0.9f, 0.8f};
    for (int i = 0; i < 20; ++i) {
        auto* tile = world.CreateObject("tile")->AddComponent<SpriteRenderer>();
        tile->sprite = Sprite("rounded");
        tile->size = {0.6f, 0.6f};
        tile->transform().localPosition = {-2.5f + 0.25f * static_cast<float>(i), -4, 0};
        tile->color = {0.3f, 0.9f, 0.3f, 0.6f};
    }
    auto* moving = world.CreateObject("moving")->AddComponent<SpriteRenderer>();
    moving->sprite = Sprite("circle");
    moving->size = {2, 2};
    moving->sortingOrder = 1;
    moving->color = {1, 0.5f, 0, 0.7f};

    Target direct, cached;
    cached.canvas->SetStaticLayerCache(true);
    auto frame = [&](const char* what) {
        direct.canvas->DrawWorld(world);
        cached.canvas->DrawWorld(world);
        EXPECT_EQ(direct.Pixels(), cached.Pixels()) << what;
    };
    for (int i = 0; i < 4; ++i) {
        moving->transform().localPosition = {-2.0f + static_cast<float>(i), 0.5f * i, 0};
        frame("the picture on top moves");
    }
    EXPECT_LT(cached.canvas->Stats().vertices, direct.canvas->Stats().vertices)
        << "the still picture came from the layer";
    still->color = {0.9f, 0.1f, 0.1f, 1};
    frame("the picture below changes colour");
    frame("and stays");
    still->transform().localPosition = {1, -1, 0};
    frame("the picture below moves");
    moving->sortingOrder = -1;
    frame("the order changes");
    frame("and stays");
}

}  // namespace
}  // namespace engine
