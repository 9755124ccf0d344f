#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

/// World text centred on its object (DejaVu Sans Bold). Lines split at "\n".
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;  // height of one line in world units, before the transform's scale
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // in world units; 0 draws no outline
    float lineSpacing = 1.0f;

    Bounds2D GetBounds() const override;
};

}  // namespace engine
