#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Makes a boost ball blink through a list of colours, one pass per colour, for as long as it
/// is a boost.
class BoostIdle : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::SpriteRenderer>> ballSpriteRenderers;
    std::vector<engine::Color> blinkColors;

    std::int32_t ColorIndex() const { return colorIndex_; }
    /// A value past the last colour starts the list again (0).
    void SetColorIndex(std::int32_t v);

    /// Starts one pass: every renderer to the current colour and back (0.4 s each way); the
    /// last renderer's pass moves to the next colour and starts the next pass.
    void Blinking();
    /// Ends the blinking: every renderer white, back to the first colour.
    void StopBlink();
    /// Colour tweens running now.
    std::size_t RunningBlinks() const { return blinks_.size(); }

    void OnDestroy() override;

private:
    std::int32_t colorIndex_ = 0;
    std::vector<engine::Tween> blinks_;
};

}  // namespace game
