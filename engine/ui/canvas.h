#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class World;

/// The root of a UI layer: its children are laid out in canvas units and drawn over the world.
///
/// Scaling: a canvas is `referenceResolution` units (1080 × 1920) designed for a portrait
/// screen. Its scale factor (logical screen pixels per canvas unit) blends the width ratio and
/// the height ratio geometrically by `matchWidthOrHeight` (0: match width, 1: match height,
/// the default), so on the 540 × 960 screen one unit is half a pixel and the canvas is exactly
/// 1080 × 1920; on another aspect the matched side stays 1920 (or 1080) units and the other
/// side grows or shrinks.
///
/// Order: the canvas is one Renderer drawn at sortingOrder kSortingBase + order (above the
/// world's renderers); inside it, elements draw in hierarchy order (a parent before its
/// children, earlier siblings first), whatever their creation order. Several canvases are
/// allowed; a canvas below another canvas draws its own subtree at its own order.
/// Layout groups and fitters of the canvas run in its LateUpdate (and on UpdateLayout()).
class Canvas : public Renderer {
public:
    static constexpr int kSortingBase = 1000;

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 1;

    static constexpr std::uint32_t kKind = kind::kCanvas;
    using KindClass = Canvas;
    Canvas() {
        sortingOrder = kSortingBase;
        keepsPicture = true;
        MarkKind(kKind);
    }
    ~Canvas() override;

    /// Draw and raycast order among canvases: higher is on top (kSortingBase + order).
    void SetOrder(int order) { sortingOrder = kSortingBase + order; }
    int order() const { return sortingOrder - kSortingBase; }

    /// Logical screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas in canvas units (the screen divided by the scale factor).
    Vector2 Size() const;
    /// Canvas units (origin bottom left, y up) to logical screen pixels (origin top left).
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screen) const;

    /// No canvas above it: it takes the whole screen.
    bool IsRootCanvas() const;
    /// The top-most canvas of this one's tree (itself for a root canvas).
    Canvas* rootCanvas() const;

    /// The top-most raycast target of this canvas under a logical screen point (nested
    /// canvases answer for themselves).
    RaycastResult Raycast(Vector2 screen) const;

    /// Runs the layout groups and size fitters of this canvas's tree now.
    void UpdateLayout();
    /// UpdateLayout on every root canvas of the world.
    static void UpdateAllLayouts(const World& world);
    /// The live canvases of `world`, top-most first (the order raycasts try them in).
    static void CollectTopMostFirst(const World& world, std::vector<Canvas*>& out);

    /// Scale factor of a canvas with these settings on the current screen.
    static float ScaleFactorFor(Vector2 reference, float match);

    /// Makes sure the world has an event system, so the canvas's buttons work.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;

private:
    bool listed_ = false;
};

}  // namespace engine
