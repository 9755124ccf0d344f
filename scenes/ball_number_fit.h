#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class TextRenderer;
}

namespace scenes {

/// Keeps the number on a ball on one line and as large as the ball allows: one or two digits
/// at the full size, longer numbers shrunk until they fit across the ball. Sits on the text's
/// own object and re-fits whenever the game writes a new value.
class BallNumberFit : public engine::Component {
public:
    float fullSize = 0.5f;  // font size of a one- or two-digit number, in the text's own units
    float maxWidth = 1.0f;  // widest the number may be, in the text's own units

    /// Adds the fit to the text's object and fits its current text. `diameter` is the ball's
    /// in world units and `restScale` the number's scale when no animation runs.
    static BallNumberFit* Attach(engine::TextRenderer& text, float diameter, float restScale);

    /// The font size of a one- or two-digit number on a ball `diameter` across, in world
    /// units: its digits stand about 0.4 of the body tall.
    static float FullSize(float diameter);

    void LateUpdate() override;
    /// Puts the text on one line and sets its size now.
    void Fit();

private:
    engine::TextRenderer* text_ = nullptr;  // on this object: lives as long as the fit
    std::string fitted_;
};

}  // namespace scenes
