#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;

/// The two directions a rectangle is laid out along.
enum class RectAxis { Horizontal = 0, Vertical = 1 };

/// Where a UI element sits inside its parent's rectangle, in canvas units (y up, so anchor
/// (0, 0) is the parent's bottom-left corner and (1, 1) its top-right).
///
/// A component next to the object's Transform. The anchors pick a point or a stretch of the
/// parent's rectangle; the pivot is the point of this rectangle that `anchoredPosition` places,
/// relative to the anchors (interpolated by the pivot); `sizeDelta` is the size beyond the
/// anchors' stretch. The Transform's localScale (x, y) and localRotation scale and turn the
/// element about its pivot, children included; its localPosition is not used under a canvas.
/// An object without a RectTransform inside a canvas takes its parent's rectangle.
class RectTransform : public Component {
public:
    static constexpr std::uint32_t kKind = kind::kRectTransform;
    using KindClass = RectTransform;
    RectTransform() { MarkKind(kKind); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    /// The rectangle in its own units, relative to the pivot (min = -pivot × size).
    UiRect rect() const;
    Vector2 Size() const { return rect().size; }
    /// From own units to canvas units (origin at the canvas's bottom-left, y up).
    UiMatrix LocalToCanvas() const;
    /// Own rectangle and the map to canvas units, found together in one walk up the tree.
    void Resolve(UiRect& own, UiMatrix& toCanvas) const;

    /// Corners counter-clockwise from the bottom left, like SpriteRenderer::WorldCorners.
    void GetCanvasCorners(Vector2 (&corners)[4]) const;
    /// In logical screen pixels (origin top left, y down): what the pointer reports.
    void GetScreenCorners(Vector2 (&corners)[4]) const;
    /// In world units through the main camera (where the canvas draws this frame).
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    /// The rectangle's centre in logical screen pixels.
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    /// The screen point in own units (relative to the pivot); false if the map collapsed.
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;

    /// The pivot in canvas units: the UI counterpart of a world position.
    Vector2 CanvasPosition() const;
    /// Moves anchoredPosition so that the pivot lands on `canvasPoint`.
    void SetCanvasPosition(Vector2 canvasPoint);

    /// Size of the parent's rectangle, which the anchors divide.
    Vector2 ParentSize() const;
    /// Sets sizeDelta so that the rectangle is `size` along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Fills the parent: anchors at its corners, no offsets.
    void Stretch();
    /// The nearest canvas on this object or above it, or none.
    Canvas* canvas() const;

    /// Own rectangle and the own-to-parent map inside a parent rectangle (parent's units).
    void Place(const UiRect& parentRect, UiRect& own, UiMatrix& toParent) const;
};

}  // namespace engine
