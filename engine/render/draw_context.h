#pragma once

#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace engine {

/// One vertex of a strip: stations come in pairs (left edge, right edge) along the strip.
struct StripVertex {
    Vector2 position;  // world units
    float u = 0;       // along the strip, in tiles: 0..1 is one picture, 1..2 the next
    float v = 0;       // across: 0 at the left edge, 1 at the right edge
    Color color = Color::White();
};

/// A block of world text, centred on `position`.
struct TextRun {
    std::string_view text;  // lines split at "\n", each centred
    Vector2 position;
    float rotation = 0;       // degrees, counter-clockwise
    Vector2 scale = {1, 1};   // the transform's scale
    float lineHeight = 0.5f;  // world units before scale
    float lineSpacing = 1;    // multiplies the line pitch
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // world units before scale; 0 draws none
};

/// Where renderers draw: world-space primitives that the backend maps through the camera and
/// batches by texture. Keeps platform types out of the components.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    /// Output pixels per world unit in this view (for picking detail levels).
    virtual float PixelsPerUnit() const = 0;
    /// The world point under a logical screen pixel (origin top left), for screen-placed art.
    virtual Vector2 ScreenToWorld(Vector2 screen) const = 0;
    /// A picture on a world quad; corners counter-clockwise from the picture's bottom left.
    virtual void DrawQuad(const Sprite& sprite, const Vector2 (&corners)[4], Color color) = 0;
    /// Consecutive station pairs form quads; the picture repeats along u. An empty sprite
    /// fills with plain colour.
    virtual void DrawStrip(const Sprite& sprite, std::span<const StripVertex> pairs) = 0;
    virtual void DrawText(const TextRun& run) = 0;
    /// Width / height of the picture (1 for built-in pictures and unknown names).
    virtual float Aspect(const Sprite&) { return 1; }
};

}  // namespace engine
