#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas;
class RectTransform;
class UiPainter;
struct UiNode;

/// Base of everything a canvas draws. A graphic draws into its object's rectangle when the
/// object is inside a canvas; raycast targets take the pointer where they are drawn (alpha does
/// not matter, so an invisible full-screen image blocks input).
class Graphic : public Component {
public:
    static constexpr std::uint32_t kKind = kind::kGraphic;
    using KindClass = Graphic;
    Graphic() { MarkKind(kKind); }

    Color color = Color::White();
    bool raycastTarget = true;

    /// A tint that a button's colour transition sets; it multiplies `color`, so game code can
    /// keep setting `color` while the button changes its look.
    Color transitionTint() const { return tint_; }
    void SetTransitionTint(Color tint) { tint_ = tint; }
    /// The colour actually drawn under `node`: color × tint, alpha × the groups' alpha.
    Color DrawColor(const UiNode& node) const;

    RectTransform* rectTransform() const;
    /// The nearest canvas above, or none (the graphic is then not drawn).
    Canvas* canvas() const;

    /// Emits the geometry; the canvas calls it in hierarchy order.
    virtual void Populate(UiPainter& painter, const UiNode& node) const = 0;
    /// Does the pointer at `local` (own units) hit? Default: inside the rectangle.
    virtual bool IsRaycastLocationValid(Vector2 local, const UiNode& node) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
