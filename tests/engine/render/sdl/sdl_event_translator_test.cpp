/*
 * Feeds hand-made SDL events to SdlEventTranslator and checks what they do to an Input: mouse and
 * touch both end up as one pointer, and certain keys as a back press. The helpers Mouse, Finger
 * and Key build the events, so no window or real device is needed. Apply's result tells the caller
 * whether to go on, and is false for the quit event.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/sdl/sdl_event_translator.h"

namespace engine {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type may be filled;
    // motion and button events lay out their fields differently.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

TEST(SdlEventTranslatorTest, LeftMouseButtonIsThePointer) {
    SdlEventTranslator t(540, 960);
    Input input;
    t.Apply(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT), input);
    EXPECT_FALSE(input.pointerHeld());
    t.Apply(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), input);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_TRUE(input.pointerPressedThisFrame());
    t.Apply(Mouse(SDL_MOUSEMOTION, 150, 250), input);
    EXPECT_EQ(input.pointerPosition(), (Vector2{150, 250}));
    // The release carries its own position, which the pointer takes even though no motion event
    // led there.
    t.Apply(Mouse(SDL_MOUSEBUTTONUP, 160, 260), input);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_EQ(input.pointerPosition(), (Vector2{160, 260}));
}

TEST(SdlEventTranslatorTest, FirstFingerIsThePointerAndTouchMiceAreIgnored) {
    SdlEventTranslator t(540, 960);
    Input input;
    EXPECT_TRUE(t.Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), input));
    EXPECT_TRUE(input.pointerHeld());
    // SDL gives touch positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(input.pointerPosition(), (Vector2{270, 240}));
    // SDL's made-up mouse for the same touch, and a second finger, change nothing.
    t.Apply(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input);
    t.Apply(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), input);
    t.Apply(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), input);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vector2{270, 240}));
    t.Apply(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.5f), input);
    EXPECT_EQ(input.pointerPosition(), (Vector2{54, 480}));
    t.Apply(Finger(SDL_FINGERUP, 7, 0.1f, 0.5f), input);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
}

TEST(SdlEventTranslatorTest, EscapeAndBackAreTheBackKeyAndQuitCloses) {
    SdlEventTranslator t(540, 960);
    Input input;
    struct Case {
        SDL_Keycode key;
        int repeat;
        bool back;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, 0, true}, Case{SDLK_AC_BACK, 0, true},
                          Case{SDLK_ESCAPE, 1, false}, Case{SDLK_SPACE, 0, false}}) {
        // Clears the press left by the previous case; otherwise the repeated Escape would seem to
        // count as a new one.
        input.EndFrame();
        EXPECT_TRUE(t.Apply(Key(c.key, c.repeat), input));
        EXPECT_EQ(input.backPressedThisFrame(), c.back) << c.key;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(t.Apply(quit, input));
}

}  // namespace
}  // namespace engine
