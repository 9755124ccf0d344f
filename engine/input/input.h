#pragma once

#include "engine/math/vector2.h"

namespace engine {

/// Pointer (finger or mouse) and the device back key, sampled once per frame.
/// Positions are window pixels, origin top left. Fed by SDL events or by a script.
class Input {
public:
    Vector2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    bool backPressedThisFrame() const { return back_; }

    void PointerDown(Vector2 p) {
        position_ = p;
        held_ = true;
        pressed_ = true;
    }
    void PointerMove(Vector2 p) { position_ = p; }
    void PointerUp(Vector2 p) {
        position_ = p;
        held_ = false;
        released_ = true;
    }
    void BackKey() { back_ = true; }
    /// Clears this frame's edges; the world calls it at the end of every frame.
    void EndFrame() { pressed_ = released_ = back_ = false; }

private:
    Vector2 position_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool back_ = false;
};

}  // namespace engine
