/*
 * Scrolls by changing the content's anchoredPosition, with all limits computed in viewport units.
 * The drag handlers place the content directly under the pointer, and LateUpdate takes over once
 * the drag ends, springing back, gliding or clamping. While a drag lasts, LateUpdate also measures
 * the content's speed, which becomes the glide after release. GetBounds and CalculateOffset serve
 * both paths, so dragging and gliding obey the same edges. Listeners are told of a new position
 * from LateUpdate, at most once per call.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an over-stretched elastic drag actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // For a view of 500 and an overshoot of 100, k is 1.11 and the content moves about 49.5. The
    // result approaches the view size but never reaches it.
    float k = std::fabs(overStretching) * 0.55f / viewSize + 1;
    return (1 - 1 / k) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const {
    RectTransform* view = Viewport();
    RectTransform* ct = content.Get();
    if (!view || !ct) return false;
    UiRect vr, cr;
    UiMatrix vm, cm;
    view->Resolve(vr, vm);
    ct->Resolve(cr, cm);
    UiMatrix toView = vm.Inverse() * cm;
    Vector2 pts[4] = {cr.min, {cr.max().x, cr.min.y}, cr.max(), {cr.min.x, cr.max().y}};
    Vector2 lo = toView.Apply(pts[0]), hi = lo;
    // The content may be rotated or scaled relative to the viewport, so its bounds are the box
    // around all four mapped corners.
    for (const Vector2& p : pts) {
        Vector2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    UiRect bounds = UiRect::FromMinMax(lo, hi);
    // Content smaller than the view counts as view-sized around its pivot, so it rests where
    // its pivot puts it instead of being pushed to one edge.
    Vector2 centre = bounds.center(), size = bounds.size;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(vr.size, axis) - At(size, axis);
        if (excess > 0) {
            // With a view of 500, content of 300 and a pivot of 1, the centre moves down by 200 ×
            // 0.5 = 100. All the padding then lies below the content, and its top edge rests on
            // the view's top.
            At(centre, axis) -= excess * (At(ct->pivot, axis) - 0.5f);
            At(size, axis) = At(vr.size, axis);
        }
    }
    out.view = vr;
    out.content = {centre - size * 0.5f, size};
    return true;
}

Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = b.content.min + delta, max = b.content.max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float minOffset = At(b.view.min, axis) - At(min, axis);
        float maxOffset = At(b.view.max(), axis) - At(max, axis);
        // Negative means the content's low edge has come inside the view, and a positive maxOffset
        // means the high edge has. GetBounds makes the content at least view-sized, so both cannot
        // happen at once.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    // A locked axis keeps its current value, whatever the caller computed.
    if (!horizontal) position.x = ct->anchoredPosition.x;
    if (!vertical) position.y = ct->anchoredPosition.y;
    ct->anchoredPosition = position;
}

float ScrollRect::NormalizedOn(int axis) const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float contentSize = At(b.content.size, axis), viewSize = At(b.view.size, axis);
    float viewMin = At(b.view.min, axis), contentMin = At(b.content.min, axis);
    // Nothing is hidden on this axis, so the division below would be by about zero; the answer is
    // just 0 or 1.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // Content of 800 starting 150 below the low edge of a 500 view gives 150 / 300 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    Bounds b;
    RectTransform* ct = content.Get();
    if (!GetBounds(b) || !ct) return;
    float hidden = At(b.content.size, axis) - At(b.view.size, axis);
    float wantMin = At(b.view.min, axis) - value * hidden;
    float delta = wantMin - At(b.content.min, axis);
    // The delta is in viewport units and anchoredPosition in the parent's, which agree when the
    // content is a direct child of the viewport.
    if (std::fabs(delta) > 1e-4f) At(ct->anchoredPosition, axis) += delta;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedOn(0), NormalizedOn(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOn(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOn(1, value);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* ct = content.Get();
    if (!isActiveAndEnabled() || !view || !ct) return;
    // A failed mapping leaves dragging_ unset, so OnDrag ignores the gesture instead of using a
    // stale start point.
    if (!view->ScreenToLocalPoint(data.position, pointerStartLocal_)) return;
    contentStartPosition_ = ct->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* ct = content.Get();
    if (!dragging_ || !isActiveAndEnabled() || !view || !ct) return;
    Vector2 local;
    if (!view->ScreenToLocalPoint(data.position, local)) return;
    // Measured from the start of the drag, not from the last frame, so the elastic resistance
    // below does not add up from call to call.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Bounds b;
    if (GetBounds(b)) {
        Vector2 offset = CalculateOffset(b, position - ct->anchoredPosition);
        position += offset;
        if (movementType == MovementType::Elastic) {
            for (int axis = 0; axis < 2; ++axis) {
                if (At(offset, axis) != 0) {
                    // The offset has already put the content back on the edge; this lets it out
                    // again by the softened share of the overshoot.
                    At(position, axis) -= RubberDelta(At(offset, axis), At(b.view.size, axis));
                }
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* ct = content.Get();
    float dt = gameObject().world().time().unscaledDeltaTime;
    Bounds b;
    if (!ct || dt <= 0 || !GetBounds(b)) return;
    Vector2 offset = CalculateOffset(b, {});
    if (!dragging_ && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
        Vector2 position = ct->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                v = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float p = At(position, axis);
                // SmoothDamp updates v through the reference, so the spring continues from the
                // glide's speed and carries it into the next frame.
                At(position, axis) = Mathf::SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes gliding independent of frame rate: at 0.135, a speed of 1000 is
                // 135 after one second however many frames it took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(b, position - ct->anchoredPosition);
            position += clamp;
            // Gliding into an edge stops there.
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && havePrevious_) {
        Vector2 now = (ct->anchoredPosition - previousPosition_) / dt;
        // Blending evens out jerky pointer movement: a frame of 0.02 s counts for 20%, and one of
        // 0.1 s or longer replaces the old speed.
        velocity_ = Vector2::Lerp(velocity_, now, std::min(dt * 10, 1.0f));
    }
    // Recorded outside drags too, so the first frame of a drag measures from the frame just before
    // it.
    previousPosition_ = ct->anchoredPosition;
    havePrevious_ = true;
    Vector2 normalized = normalizedPosition();
    // Comparing with the last reported value also catches moves made by other code, such as a
    // direct change of anchoredPosition.
    if (!(normalized == lastNotified_)) {
        lastNotified_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

}  // namespace engine
