#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

/// A scroll area: dragging moves `content` inside `viewport` (this object's rectangle when
/// empty) along the enabled axes, with inertia after release and the content kept covering the
/// viewport (Clamped) or pulled back to it (Elastic). Content should be a child of the viewport;
/// put a RectMask2D on the viewport to clip it. Runs on real time, so it works while paused.
///
/// Normalized position: 0..1 per axis over the part of the content that does not fit:
/// horizontal 0 = left edge shown, 1 = right edge; vertical 0 = bottom, 1 = top.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    WeakRef<RectTransform> content;
    WeakRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (Elastic)
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    /// Raised with the normalized position whenever the content moves.
    SceneEvent<Vector2> onValueChanged;

    /// Canvas units per second (viewport units).
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        UiRect view;     // viewport, viewport units
        UiRect content;  // content (at least the viewport's size), viewport units
    };
    RectTransform* Viewport() const;
    bool GetBounds(Bounds& out) const;
    /// How far the content must move (viewport units) to be back in bounds after `delta`.
    Vector2 CalculateOffset(const Bounds& b, Vector2 delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    void SetContentPosition(Vector2 position);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    bool havePrevious_ = false;
    Vector2 lastNotified_{-1, -1};
};

}  // namespace engine
