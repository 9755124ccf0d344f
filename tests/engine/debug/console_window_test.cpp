/*
 * Drives the debug console with made-up SDL events, first through the event translator alone and
 * then through a whole window backend. On the second path events go into SDL's queue, PumpEvents
 * turns them into Input state, and one world step draws the frame. Both check which side gets the
 * input, the console or the game. Whether the console is open is static state in DebugOverlay, so
 * it is closed again after each test.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_event_translator.h"

namespace engine {
namespace {

SDL_Event Key(SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.clicks = 1;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

struct ConsoleKeyTest : ::testing::Test {
    void TearDown() override { DebugOverlay::SetOpen(false); }
};

TEST_F(ConsoleKeyTest, F1AndTheBackquoteToggleItAndAHeldKeyDoesNotFlicker) {
    SdlEventTranslator t(540, 960);
    Input input;
    t.Apply(Key(SDLK_F1), input);
    EXPECT_TRUE(DebugOverlay::IsOpen());
    // A nonzero repeat marks the events SDL sends while a key is held; if they toggled too, the
    // console would close here.
    t.Apply(Key(SDLK_F1, 1), input);
    EXPECT_TRUE(DebugOverlay::IsOpen());
    t.Apply(Key(SDLK_BACKQUOTE), input);
    EXPECT_FALSE(DebugOverlay::IsOpen());
    EXPECT_FALSE(input.backPressedThisFrame());
}

// The window: a click on the open console stays there (and presses its buttons), a click
// below it reaches the game.
TEST_F(ConsoleKeyTest, AClickOnTheOpenConsoleDoesNotReachTheGame) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The test opens a window, so it runs only when the driver variable is exactly "dummy" and is
    // skipped when it is unset.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    World world;
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    int pressed = 0;
    // The callback refers to the local pressed, so the token is kept to remove the source before
    // that local goes away.
    const std::uint64_t token = DebugOverlay::SetSource([&](std::vector<DebugPanel>& panels) {
        panels.push_back(
            {"Ads: Yandex", {"Next load: drawn"}, {{"Next load fails", [&] { ++pressed; }}}});
    });
    {
        std::unique_ptr<RenderBackend> backend = CreateWindowBackend({});
        Input input;
        // One call is one frame. Move, press and release go in separate calls so that a drawn
        // frame follows each.
        auto pump = [&](std::vector<SDL_Event> events) {
            for (SDL_Event& e : events)
                SDL_PushEvent(&e);
            backend->PumpEvents(input);
            world.Step(1.0f / 60, [&] { backend->DrawWorld(world); });
        };
        pump({Key(SDLK_F1)});
        ASSERT_TRUE(DebugOverlay::IsOpen());
        pump({Mouse(SDL_MOUSEMOTION, 100, 10)});
        pump({Mouse(SDL_MOUSEBUTTONDOWN, 100, 10)});
        EXPECT_FALSE(input.pointerHeld());
        pump({Mouse(SDL_MOUSEBUTTONUP, 100, 10)});
        pump({Mouse(SDL_MOUSEMOTION, 270, 900)});
        pump({Mouse(SDL_MOUSEBUTTONDOWN, 270, 900)});
        EXPECT_TRUE(input.pointerHeld());
        pump({Mouse(SDL_MOUSEBUTTONUP, 270, 900)});
        EXPECT_EQ(pressed, 0);  // the click at (100, 10) was on the title bar, not the button
        // The button sits under the panel's header and its one line.
        pump({Mouse(SDL_MOUSEMOTION, 50, 84)});
        pump({Mouse(SDL_MOUSEBUTTONDOWN, 50, 84)});
        pump({Mouse(SDL_MOUSEBUTTONUP, 50, 84)});
        EXPECT_EQ(pressed, 1);
    }
    DebugOverlay::ClearSource(token);
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine
