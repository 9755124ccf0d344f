#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace engine {

/// World text centred on its object (DejaVu Sans Bold, with a fallback font for the scripts it
/// lacks). Lines split at "\n", each centred; the block is centred on the digits' height, so a
/// number sits in the middle of a ball.
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;  // height of one line in world units, before the transform's scale
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // in world units; 0 draws no outline
    float lineSpacing = 1.0f;

    /// Measured with the font when it can be opened, else estimated from the text length.
    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;
    /// Unscaled size of the text block in world units (widest line × all lines).
    Vector2 LocalSize() const;

private:
    // Width of the widest line in font heights, re-measured only when the text changes.
    mutable std::string measuredText_;
    mutable float measuredWidth_ = 0;
    mutable int measuredLines_ = 0;
    mutable bool measured_ = false;
};

}  // namespace engine
