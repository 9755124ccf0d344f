#pragma once
// Private to engine/render: SDL types.

#include <SDL2/SDL.h>

namespace engine {

class Input;

/// Turns SDL events into pointer and back-key input. Mouse (left button) and the first finger
/// down are the one pointer; mouse events that SDL makes up from touches are ignored so a
/// touch is not seen twice. Positions are logical pixels.
class SdlEventTranslator {
public:
    SdlEventTranslator(int logicalWidth, int logicalHeight)
        : width_(static_cast<float>(logicalWidth)), height_(static_cast<float>(logicalHeight)) {}

    /// False for a quit request.
    bool Apply(const SDL_Event& event, Input& input);

private:
    float width_;
    float height_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
