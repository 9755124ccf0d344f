/*
 * Draws the same world through two canvases, one with a cache switched on and one without, and
 * compares the resulting pixels, so a cache may save work but must not change the picture. Each
 * Target owns a surface, a software renderer and a canvas, which keeps the tests free of a window.
 * The still layer must match bit for bit, while the tinted copies and the kept picture may differ
 * by up to 2 levels per channel. Vertex counts from Stats show that the layer and the kept picture
 * were really used, since pixel checks alone would also pass with an idle cache.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/draw_context.h"
#include "engine/render/sdl/sdl_canvas.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A software renderer drawing into its own surface.
struct Target {
    // The three members are initialised in declaration order, and each needs the one before it:
    // the renderer draws into the surface and the canvas draws through the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlCanvas> canvas = std::make_unique<SdlCanvas>(renderer, 90, 160);
    // Tears down in the opposite order. The canvas is reset by hand because members are destroyed
    // only after this body, when the renderer it was built on would already be gone.
    ~Target() {
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(surface->w) * surface->h);
        // Rows are copied one by one because pitch, the byte length of a row in the surface, may
        // be larger than the 90 * 4 = 360 bytes of visible pixels; padding must not reach the
        // comparison.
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
        // Tiles are 0.6 wide but only 0.25 apart and partly clear, so neighbours blend and a wrong
        // draw order would show.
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
    // Going from 1 to -1 changes what lies under what while nothing moves, so a layer recorded for
    // the old order cannot be reused.
    moving->sortingOrder = -1;
    frame("the order changes");
    frame("and stays");
}

TEST(SdlCanvasLayerTest, TintedCopiesDrawWhatDrawingInColourDraws) {
    World world;
    auto* backdrop = world.CreateObject("backdrop")->AddComponent<SpriteRenderer>();
    backdrop->sprite = Sprite("square");
    backdrop->size = {6, 12};
    backdrop->color = {0.1f, 0.2f, 0.3f, 1};
    std::vector<SpriteRenderer*> balls;
    const char* pictures[] = {"glow", "ball", "circle", "gloss"};
    for (int i = 0; i < 12; ++i) {
        auto* ball = world.CreateObject("ball")->AddComponent<SpriteRenderer>();
        ball->sprite = Sprite(pictures[i % 4]);
        ball->size = {1.2f, 1.2f};
        ball->sortingOrder = 1 + i % 4;
        // Indices 0, 4 and 8 share the glow picture but have greens 0.2, 0.4 and 0.6, so a tinted
        // copy must be told apart by colour as well as picture. Odd indices are drawn at alpha
        // 0.35.
        ball->color = {0.9f, 0.2f + 0.05f * static_cast<float>(i), 0.3f, i % 2 ? 0.35f : 1.0f};
        balls.push_back(ball);
    }
    Target plain, tinted;
    tinted.canvas->SetTintCache(true);
    for (int frame = 0; frame < 12; ++frame) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            float x = -2.5f + 0.45f * static_cast<float>(i) + 0.05f * static_cast<float>(frame);
            balls[i]->transform().localPosition = {x, -4.0f + 0.7f * static_cast<float>(i), 0};
        }
        balls[0]->color.a = 0.05f * static_cast<float>(frame + 1);  // a fade: never copied
        plain.canvas->DrawWorld(world);
        tinted.canvas->DrawWorld(world);
        std::vector<std::uint32_t> a = plain.Pixels(), b = tinted.Pixels();
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                int x = static_cast<int>((a[i] >> shift) & 0xff);
                int y = static_cast<int>((b[i] >> shift) & 0xff);
                worst = std::max(worst, std::abs(x - y));
            }
        }
        // The colour is applied to the picture once instead of per pixel: a level or two off.
        EXPECT_LE(worst, 2) << "frame " << frame;
    }
}

// Like a UI canvas: many pieces, most of them the same from frame to frame.
class Board : public Renderer {
public:
    Board() { keepsPicture = true; }
    Vector2 mover;  // moves every frame, drawn between the tiles
    Color changing{0.9f, 0.9f, 0.2f, 0.5f};
    // Fixed and far larger than the drawing, whose tiles reach only 2.3 across and 5.8 up, so the
    // moving piece never changes the bounds.
    Bounds2D GetBounds() const override { return {{-100, -100}, {100, 100}}; }
    void Draw(DrawContext& c) const override {
        auto quad = [&](Vector2 at, float half, Color colour) {
            const Vector2 corners[4] = {at + Vector2{-half, -half}, at + Vector2{half, -half},
                                        at + Vector2{half, half}, at + Vector2{-half, half}};
            c.DrawQuad(Sprite("rounded"), corners, colour);
        };
        for (int i = 0; i < 24; ++i) {
            // Two rows of half-clear tiles; the mover passes under the second row.
            Vector2 at{-2.4f + 0.4f * static_cast<float>(i % 12), i < 12 ? 5.5f : 0.0f};
            quad(at, 0.3f, {0.2f, 0.5f + 0.02f * static_cast<float>(i), 0.9f, 0.6f});
            // Drawn after tile 11, so the second row at y 0 covers the mover at y 0.2. Those tiles
            // stay the same but still have to blend over a piece that changes each frame.
            if (i == 11) quad(mover, 0.5f, {1, 0.3f, 0.1f, 0.8f});
        }
        quad({0, 3}, 0.8f, changing);
    }
};

TEST(SdlCanvasLayerTest, AKeptPictureDrawsWhatDrawingEveryPieceDraws) {
    World world;
    auto* backdrop = world.CreateObject("backdrop")->AddComponent<SpriteRenderer>();
    backdrop->sprite = Sprite("square");
    backdrop->size = {6, 12};
    backdrop->color = {0.1f, 0.2f, 0.3f, 1};
    auto* board = world.CreateObject("board")->AddComponent<Board>();
    board->sortingOrder = 10;

    Target direct, cached;
    cached.canvas->SetStaticLayerCache(true);
    bool pictureUsed = false;
    for (int frame = 0; frame < 40; ++frame) {
        board->mover = {-2.5f + 0.12f * static_cast<float>(frame), 0.2f};
        // One change at frame 25, with the new colour then kept for the last 15 frames: a stale
        // picture would show the old one.
        if (frame == 25) board->changing = {0.1f, 0.9f, 0.4f, 0.7f};
        direct.canvas->DrawWorld(world);
        cached.canvas->DrawWorld(world);
        // Stays true once a single frame has saved vertices, as the picture need not be in use on
        // every frame.
        pictureUsed =
            pictureUsed || cached.canvas->Stats().vertices < direct.canvas->Stats().vertices;
        std::vector<std::uint32_t> a = direct.Pixels(), b = cached.Pixels();
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                int x = static_cast<int>((a[i] >> shift) & 0xff);
                int y = static_cast<int>((b[i] >> shift) & 0xff);
                worst = std::max(worst, std::abs(x - y));
            }
        }
        // The picture keeps its colours at 8 bits with alpha applied once: a level or two off.
        EXPECT_LE(worst, 2) << "frame " << frame;
    }
    EXPECT_TRUE(pictureUsed) << "the tiles that stayed came from the kept picture";
}

}  // namespace
}  // namespace engine
