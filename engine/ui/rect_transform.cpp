/*
 * Turns anchors, pivot and offsets into a rectangle, and maps points between an element's own
 * units, canvas units, screen pixels and world units. Point and corner queries start from Resolve,
 * which yields the rectangle and its canvas map together. The corner queries then build on one
 * another: canvas, screen, world. The component stores no results, so each query resolves again
 * and a caller needing both values should call Resolve once.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

float& At(Vector2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

// Logical pixels per canvas unit for this element (its root canvas, or a default one).
float ScaleOf(const RectTransform& rt) {
    if (Canvas* c = rt.canvas()) return c->rootCanvas()->ScaleFactor();
    return Canvas::ScaleFactorFor({1080, 1920}, 1);
}

}  // namespace

// In a 400 × 200 parent with its min at (0, 0), anchors (0, 0) to (1, 0), a centred pivot and
// sizeDelta (-20, 50) give a size of 380 × 50. The pivot lands at (200, 0) plus anchoredPosition,
// and the own rectangle starts at (-190, -25). Since own units have the pivot as origin, the
// Transform's rotation and scale act about it.
void RectTransform::Place(const UiRect& parentRect, UiRect& own, UiMatrix& toParent) const {
    Vector2 aMin = parentRect.min + Mul(anchorMin, parentRect.size);
    Vector2 aMax = parentRect.min + Mul(anchorMax, parentRect.size);
    Vector2 size = (aMax - aMin) + sizeDelta;
    Vector2 pivotPos = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
    own = {-Mul(pivot, size), size};
    const Transform& t = transform();
    toParent = UiMatrix::TRS(pivotPos, t.localRotation, {t.localScale.x, t.localScale.y});
}

void RectTransform::Resolve(UiRect& own, UiMatrix& toCanvas) const {
    UiNode node;
    UiNode::Of(gameObject(), node);
    own = node.rect;
    toCanvas = node.toCanvas;
}

UiRect RectTransform::rect() const {
    UiRect r;
    UiMatrix m;
    Resolve(r, m);
    return r;
}

UiMatrix RectTransform::LocalToCanvas() const {
    UiRect r;
    UiMatrix m;
    Resolve(r, m);
    return m;
}

void RectTransform::GetCanvasCorners(Vector2 (&corners)[4]) const {
    UiRect r;
    UiMatrix m;
    Resolve(r, m);
    corners[0] = m.Apply(r.min);
    corners[1] = m.Apply({r.max().x, r.min.y});
    corners[2] = m.Apply(r.max());
    corners[3] = m.Apply({r.min.x, r.max().y});
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    GetCanvasCorners(corners);
    Canvas* c = canvas();
    float s = ScaleOf(*this);
    for (Vector2& p : corners) {
        // Canvas y grows up and screen y grows down, hence the flip: without a canvas, at height
        // 800 and scale 2, canvas y 100 lands on pixel row 600.
        p = c ? c->rootCanvas()->CanvasToScreen(p)
              : Vector2{p.x * s, static_cast<float>(Screen::height()) - p.y * s};
    }
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    GetScreenCorners(corners);
    Camera* cam = Camera::MainIn(gameObject().world());
    for (Vector2& p : corners) {
        if (cam) {
            p = cam->ScreenToWorldPoint(p).XY();
        } else {
            // The backends' default view: 8 units above and below the centre.
            float upp = 16.0f / static_cast<float>(Screen::height());
            // At height 800 a pixel is 0.02 units, so the top edge maps to 400 × 0.02 = 8.
            p = {(p.x - 0.5f * static_cast<float>(Screen::width())) * upp,
                 (0.5f * static_cast<float>(Screen::height()) - p.y) * upp};
        }
    }
}

Vector2 RectTransform::ScreenCenter() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Opposite corners average to the centre even when the element is rotated.
    return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    UiRect r;
    UiMatrix m;
    Resolve(r, m);
    // A scale of 0 here or on an ancestor flattens the map, which then has no inverse; `local` is
    // left untouched.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    Canvas* c = canvas();
    Vector2 cp;
    if (c) {
        cp = c->rootCanvas()->ScreenToCanvas(screen);
    } else {
        float s = ScaleOf(*this);
        cp = {screen.x / s, (static_cast<float>(Screen::height()) - screen.y) / s};
    }
    local = m.Inverse().Apply(cp);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

Vector2 RectTransform::CanvasPosition() const {
    return LocalToCanvas().Apply({0, 0});
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    // anchoredPosition moves the pivot in the parent's units: map the difference back there.
    UiMatrix m = LocalToCanvas();
    Vector2 now = m.Apply({0, 0});
    // The canvas map ends with this element's own rotation and scale, so multiplying by their
    // inverse leaves the parent's axes. The leftover translation does not matter, because only a
    // difference is mapped back. Under a parent scaled by 2, a canvas move of 10 adds 5 to
    // anchoredPosition.
    UiMatrix parent = m * UiMatrix::TRS({}, transform().localRotation,
                                        {transform().localScale.x, transform().localScale.y})
                              .Inverse();
    Vector2 d = parent.Inverse().ApplyVector(canvasPoint - now);
    anchoredPosition += d;
}

Vector2 RectTransform::ParentSize() const {
    const Transform* p = transform().Parent();
    if (!p) return rect().size;  // a root: its own size stands in
    UiNode node;
    UiNode::Of(p->gameObject(), node);
    return node.rect.size;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parent = ParentSize();
    Vector2 span = anchorMax - anchorMin;
    // Inverts the size formula in Place: for size 300 in a parent of 400, anchors 0 to 1 give a
    // sizeDelta of -100, while anchors that coincide give 300.
    At(sizeDelta, axis) = size - At(parent, axis) * At(span, axis);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o;) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
        const Transform* p = o->transform().Parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
