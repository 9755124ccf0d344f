#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"

namespace engine {

/// A picture (or plain colour, without a sprite) in its rectangle.
///
/// Types:
/// - Simple: the picture stretched over the rectangle (fitted, when preserveAspect).
/// - Sliced: nine pieces; the corners keep `sliceBorder` canvas units whatever the size, each
///   border taking `sliceFraction` of the picture. For picture panels.
/// - Filled: a part of the picture, `fillAmount` of it, by `fillMethod` from `fillOrigin`.
/// - Rounded: a plain rounded rectangle drawn as geometry, crisp at any size: `cornerRadius`,
///   an optional outline and soft drop shadow. The sprite is not used. For panels and buttons.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled, Rounded };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// fillOrigin values: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360
    /// 0 bottom, 1 right, 2 top, 3 left.
    struct Origin {
        static constexpr int Left = 0, Right = 1;
        static constexpr int Bottom = 0, Top = 1;
        static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
    };

    Sprite sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the picture's aspect inside the rect

    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;       // 0..1
    bool fillClockwise = true;  // Radial360
    int fillOrigin = 0;         // see Origin

    float sliceBorder = 32;       // Sliced: canvas units of each border
    float sliceFraction = 0.25f;  // Sliced: part of the picture in each border (0..0.5)

    float cornerRadius = 24;  // Rounded: canvas units (at most half the shorter side)
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // Rounded: canvas units, drawn inside the edge
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{0, -8};  // Rounded: canvas units
    float shadowSoftness = 16;    // Rounded: canvas units of the shadow's blur

    Image() = default;
    explicit Image(Sprite s) : sprite(std::move(s)) {}

    void Populate(UiPainter& painter, const UiNode& node) const override;
    /// The rectangle the picture fills (own units), after preserveAspect.
    UiRect DrawnRect(const UiRect& rect, float pictureAspect) const;

private:
    void DrawSimple(UiPainter& p, const UiNode& n, Color c) const;
    void DrawSliced(UiPainter& p, const UiNode& n, Color c) const;
    void DrawFilled(UiPainter& p, const UiNode& n, Color c) const;
    void DrawRounded(UiPainter& p, const UiNode& n, Color c) const;
};

}  // namespace engine
