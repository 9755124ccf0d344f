/*
 * Switches on one SDL event per call and forwards it to the given Input, the debug overlay's
 * toggle or the application's pause and resume. The finger being followed is the only state that
 * changes between calls, so events must be applied in the order SDL queued them. Ignored events
 * return true just as handled ones do.
 */
#include "engine/render/sdl/sdl_event_translator.h"

#include "engine/debug/debug_overlay.h"
#include "engine/input/input.h"
#include "engine/platform/application_events.h"

namespace engine {

bool SdlEventTranslator::Apply(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vector2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input.PointerDown(p);
            } else {
                input.PointerUp(p);
            }
            break;
        }
        // Moves are forwarded with no button held too, whereas finger moves come only between a
        // down and its up.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        // On a logical width of 800, a finger at x 0.25 becomes 200, the same units the mouse
        // cases pass.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With a logical size set, SDL gives finger positions as fractions of it.
            Vector2 p{e.tfinger.x * width_, e.tfinger.y * height_};
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_) break;  // a second finger is not a second pointer
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                input.PointerDown(p);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    input.PointerMove(p);
                } else {
                    // Lets the next touch become the pointer; a second finger still resting stays
                    // ignored, since only SDL_FINGERDOWN sets finger_.
                    fingerDown_ = false;
                    input.PointerUp(p);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                input.BackKey();
            }
            // Without the repeat check, holding the key would flip the overlay on and off.
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_BACKQUOTE)) {
                DebugOverlay::Toggle();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One minimise can raise several of these, so Pause may run repeatedly before a
                // Resume.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    ApplicationEvents::Pause();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    ApplicationEvents::Resume();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ApplicationEvents::Pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ApplicationEvents::Resume();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
