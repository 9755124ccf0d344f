/*
 * Turns an image's settings into quads, fans and rings for the painter. Populate computes the
 * final colour, rejects an empty rectangle and hands over to the drawing method for the image's
 * type. Shapes are built in the rectangle's own units, whose origin is the pivot, and pass through
 * the node's toCanvas matrix just before they are emitted. The rounded type stacks its layers in
 * call order, shadow first, and softens edges with bands of geometry that fade to zero alpha.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/ui_node.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// Points of a rounded rectangle's outline, counter-clockwise from the bottom-right corner's
// arc, `segments` + 1 points per corner, so outlines of the same count pair up point by point.
void RoundedOutline(const UiRect& r, float radius, int segments, std::vector<Vector2>& out) {
    out.clear();
    // At most half the shorter side, so neighbouring arcs cannot overlap. At radius 0 a corner
    // collapses to repeated equal points, which keeps the point count the same for pairing.
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width(), r.height()));
    const Vector2 lo = r.min, hi = r.max();
    const Vector2 centres[4] = {{hi.x - rad, lo.y + rad},
                                {hi.x - rad, hi.y - rad},
                                {lo.x + rad, hi.y - rad},
                                {lo.x + rad, lo.y + rad}};
    for (int k = 0; k < 4; ++k) {
        // Corner k covers the quarter turn from -90° + 90°·k: the first runs from -90° to 0°, the
        // second from 0° to 90°.
        float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(k);
        for (int i = 0; i <= segments; ++i) {
            float a = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centres[k] + Vector2{std::cos(a), std::sin(a)} * rad);
        }
    }
}

void ToCanvas(const UiMatrix& m, std::vector<Vector2>& points) {
    for (Vector2& p : points)
        p = m.Apply(p);
}

void Corners(const UiMatrix& m, const UiRect& r, Vector2 (&out)[4]) {
    out[0] = m.Apply(r.min);
    out[1] = m.Apply({r.max().x, r.min.y});
    out[2] = m.Apply(r.max());
    out[3] = m.Apply({r.min.x, r.max().y});
}

// The radial fill's outline point for a direction, on the square -1..1.
Vector2 OnSquare(float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    // Dividing by the larger component pushes the unit direction out to the square's edge: 45°
    // gives (1, 1), 0° gives (1, 0). Sine and cosine are not both zero, so the divisor is
    // positive.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

UiRect Image::DrawnRect(const UiRect& rect, float aspect) const {
    if (!preserveAspect || aspect <= 0 || rect.width() <= 0 || rect.height() <= 0) return rect;
    // Fit inside, keeping the pivot's place (centred for a centred pivot).
    Vector2 pivot{-rect.min.x / rect.width(), -rect.min.y / rect.height()};
    UiRect r = rect;
    float rectAspect = rect.width() / rect.height();
    // A picture wider than the rectangle keeps the full width and loses height; otherwise it keeps
    // the height. For a 200×100 rectangle and aspect 1, w is 100, and a centred pivot moves min.x
    // from -100 to -50.
    if (aspect > rectAspect) {
        float h = rect.width() / aspect;
        r.min.y += (rect.height() - h) * pivot.y;
        r.size.y = h;
    } else {
        float w = rect.height() * aspect;
        r.min.x += (rect.width() - w) * pivot.x;
        r.size.x = w;
    }
    return r;
}

void Image::Populate(UiPainter& painter, const UiNode& node) const {
    Color c = DrawColor(node);
    // The drawing methods clamp borders and radii to half the shorter side, and that upper limit
    // must not be negative.
    if (node.rect.width() <= 0 || node.rect.height() <= 0) return;
    switch (type) {
        case Type::Simple:
            DrawSimple(painter, node, c);
            break;
        case Type::Sliced:
            DrawSliced(painter, node, c);
            break;
        case Type::Filled:
            DrawFilled(painter, node, c);
            break;
        case Type::Rounded:
            DrawRounded(painter, node, c);
            break;
    }
}

void Image::DrawSimple(UiPainter& p, const UiNode& n, Color c) const {
    if (c.a <= 0) return;
    UiRect r = sprite ? DrawnRect(n.rect, p.context().Aspect(sprite)) : n.rect;
    Vector2 q[4];
    Corners(n.toCanvas, r, q);
    p.Quad(sprite, q, {}, c);
}

void Image::DrawSliced(UiPainter& p, const UiNode& n, Color c) const {
    if (c.a <= 0) return;
    const UiRect& r = n.rect;
    if (!sprite) {
        Vector2 q[4];
        Corners(n.toCanvas, r, q);
        p.Quad(sprite, q, {}, c);
        return;
    }
    // The border shrinks when the rectangle cannot hold two of them. A 100×40 rectangle with
    // border 32 gets b = 20, so its middle row has no height and is skipped in the loop, leaving
    // two rows of three pieces.
    float b = std::clamp(sliceBorder, 0.0f, 0.5f * std::min(r.width(), r.height()));
    float f = std::clamp(sliceFraction, 0.0f, 0.5f);
    const float xs[4] = {r.min.x, r.min.x + b, r.max().x - b, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + b, r.max().y - b, r.max().y};
    // One table serves both u and v. With f at most 0.5 the values never run backwards.
    const float us[4] = {0, f, 1 - f, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            UiRect piece = UiRect::FromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            Vector2 q[4];
            Corners(n.toCanvas, piece, q);
            p.Quad(sprite, q, {us[i], us[j], us[i + 1], us[j + 1]}, c);
        }
    }
}

void Image::DrawFilled(UiPainter& p, const UiNode& n, Color c) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a <= 0 || fill <= 0) return;
    UiRect r = sprite ? DrawnRect(n.rect, p.context().Aspect(sprite)) : n.rect;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool across = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == 1;  // right, or top
        UiRect part = r;
        UvRect uv;
        // The references pick the axis once, so the arithmetic below serves both directions and
        // writes straight into part and uv.
        float& start = across ? part.min.x : part.min.y;
        float& size = across ? part.size.x : part.size.y;
        float& uvStart = across ? uv.u0 : uv.v0;
        float& uvEnd = across ? uv.u1 : uv.v1;
        if (fromFar) {
            // The start moves before size is scaled, because it needs the full size. At fill 0.25
            // from the right of a 200-wide picture, it moves by 150, u starts at 0.75 and the
            // final width is 50.
            start += size * (1 - fill);
            uvStart = 1 - fill;
        } else {
            uvEnd = fill;
        }
        size *= fill;
        Vector2 q[4];
        Corners(n.toCanvas, part, q);
        p.Quad(sprite, q, uv, c);
        return;
    }
    if (fill >= 1) {
        Vector2 q[4];
        Corners(n.toCanvas, r, q);
        p.Quad(sprite, q, {}, c);
        return;
    }
    // Radial: a fan around the centre, through every square corner the sweep passes, so the
    // straight edges need no more points.
    static constexpr float kOriginAngle[4] = {-0.5f * kPi, 0, 0.5f * kPi, kPi};
    // Angles grow counter-clockwise from the right, and the clamp keeps an out-of-range origin
    // from indexing past the table.
    float a0 = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    float sweep = fill * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    float a1 = a0 + sweep;
    // A sweep below a full turn needs at most six entries: the start, four corners and the end.
    // The loops' count limit keeps a slot free for the end angle.
    std::array<float, 8> angles{};
    std::size_t count = 0;
    angles[count++] = a0;
    float quarter = 0.5f * kPi;
    if (fillClockwise) {
        // Square corners lie at 45° plus multiples of 90°; floor finds the first one clockwise of
        // the start. From the top (90°) with fill 0.5 the end is -90°, and the list becomes 90°,
        // 45°, -45°, -90°.
        float k = std::floor((a0 - 0.25f * kPi) / quarter);
        float corner = 0.25f * kPi + k * quarter;
        if (corner >= a0 - 1e-6f) corner -= quarter;
        for (; corner > a1 && count < angles.size() - 1; corner -= quarter)
            angles[count++] = corner;
    } else {
        // Mirror of the clockwise case: ceil finds the next corner counter-clockwise. From the
        // bottom (-90°) that is -45°.
        float k = std::ceil((a0 - 0.25f * kPi) / quarter);
        float corner = 0.25f * kPi + k * quarter;
        if (corner <= a0 + 1e-6f) corner += quarter;
        for (; corner < a1 && count < angles.size() - 1; corner += quarter)
            angles[count++] = corner;
    }
    angles[count++] = a1;
    Vector2 half = r.size * 0.5f, mid = r.center();
    std::array<Vector2, 8> rim{}, rimUv{};
    for (std::size_t i = 0; i < count; ++i) {
        // Angles are measured on the square and then stretched to the rectangle, so a 45°
        // direction meets the real corner whatever the aspect. The same point, moved from -1..1 to
        // 0..1, gives the picture coordinate.
        Vector2 s = OnSquare(angles[i]);
        rim[i] = n.toCanvas.Apply(mid + Vector2{s.x * half.x, s.y * half.y});
        rimUv[i] = {(s.x + 1) * 0.5f, (s.y + 1) * 0.5f};
    }
    p.Fan(sprite, n.toCanvas.Apply(mid), {0.5f, 0.5f}, std::span(rim.data(), count),
          std::span(rimUv.data(), count), c);
}

void Image::DrawRounded(UiPainter& p, const UiNode& n, Color c) const {
    const UiRect& r = n.rect;
    Vector2 scale = n.toCanvas.Scale();
    float unit = std::max(0.5f * (scale.x + scale.y), 1e-6f);  // canvas units per own unit
    float px = p.PixelInUnits() / unit;                        // one output pixel, own units
    // The radius also decides the segment count: 24 units at one unit per pixel gives sqrt(24) ·
    // 1.6 ≈ 7.8, so 7 segments per corner.
    float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(r.width(), r.height()));
    // Enough points that a corner's polygon stays within a fraction of a pixel of the arc.
    int segments =
        std::clamp(static_cast<int>(std::sqrt(std::max(radius, 0.0f) / px) * 1.6f), 2, 24);
    // Scratch buffers shared by both lambdas, which refill them before use; nothing may rely on
    // their contents between calls.
    std::vector<Vector2> inner, outer;
    // Draws a strip between two insets of the rectangle, blending ci into co; a negative inset
    // lies outside the edge. Reducing the radius by the inset keeps the arcs concentric, and the
    // equal segment count lets Ring pair the points.
    auto band = [&](const UiRect& rect, float rad, float in, float out, Color ci, Color co) {
        RoundedOutline(rect.Inset(in), std::max(rad - in, 0.0f), segments, inner);
        RoundedOutline(rect.Inset(out), std::max(rad - out, 0.0f), segments, outer);
        ToCanvas(n.toCanvas, inner);
        ToCanvas(n.toCanvas, outer);
        p.Ring(inner, outer, ci, co);
    };
    // The body as the software renderer likes it: three plain rectangles (a cross) and four
    // small corner fans, so no triangle's bounding box is much larger than the triangle.
    auto body = [&](const UiRect& rect, float rad, float in, Color col) {
        UiRect b = rect.Inset(in);
        float rr = std::clamp(rad - in, 0.0f, 0.5f * std::min(b.width(), b.height()));
        auto plain = [&](Vector2 lo, Vector2 hi) {
            if (hi.x - lo.x <= 1e-4f || hi.y - lo.y <= 1e-4f) return;
            Vector2 q[4];
            Corners(n.toCanvas, UiRect::FromMinMax(lo, hi), q);
            p.Quad(Sprite(), q, {}, col);
        };
        Vector2 lo = b.min, hi = b.max();
        // The middle strip has the full height, and the side strips fill the space between the
        // corners. For a 100×60 body with rr 20 that is one 60×60 piece and two of 20×20.
        plain({lo.x + rr, lo.y}, {hi.x - rr, hi.y});
        if (rr <= 1e-4f) return;
        plain({lo.x, lo.y + rr}, {lo.x + rr, hi.y - rr});
        plain({hi.x - rr, lo.y + rr}, {hi.x, hi.y - rr});
        RoundedOutline(b, rr, segments, inner);
        // Arc centres in the outline's corner order: bottom right, top right, top left, bottom
        // left.
        const Vector2 centres[4] = {{hi.x - rr, lo.y + rr},
                                    {hi.x - rr, hi.y - rr},
                                    {lo.x + rr, hi.y - rr},
                                    {lo.x + rr, lo.y + rr}};
        for (int k = 0; k < 4; ++k) {
            // Corner k starts at k · (segments + 1); with 7 segments, corner 2 starts at point 16.
            // The slice is copied so that inner stays in own units while outer is converted.
            auto first = inner.begin() + k * (segments + 1);
            outer.assign(first, first + segments + 1);
            ToCanvas(n.toCanvas, outer);
            p.Fan(Sprite(), n.toCanvas.Apply(centres[k]), {}, outer, {}, col);
        }
    };

    Color shadow = shadowColor;
    // The shadow and outline colours bypass DrawColor, so they follow the groups' alpha but not
    // the transition tint.
    shadow.a *= n.alpha;
    if (shadow.a > 0) {
        UiRect s{r.min + shadowOffset, r.size};
        float soft = std::max(shadowSoftness, px);
        // Under an opaque panel the shadow's body is hidden: only its soft band shows.
        bool hidden = c.a >= 0.999f && std::fabs(shadowOffset.x) <= 0.5f * soft &&
                      std::fabs(shadowOffset.y) <= 0.5f * soft;
        // The body stops half the softness inside the shadow's edge and the band fades out to half
        // outside: softness 16 spans 8 units each way.
        if (!hidden) body(s, radius, 0.5f * soft, shadow);
        band(s, radius, 0.5f * soft, -0.5f * soft, shadow, shadow.WithAlpha(0));
    }
    Color line = outlineColor;
    line.a *= n.alpha;
    float width = std::clamp(outlineWidth, 0.0f, 0.5f * std::min(r.width(), r.height()));
    float half = 0.5f * px;  // edges fade out over one pixel, centred on the true edge
    if (line.a > 0 && width > 0) {
        // With width 4 and px 1, the line is solid from 4.5 to 0.5 units inside the edge, then
        // fades out 0.5 beyond it. The fill starts at 4.5 and fades at 3.5, over the line, so no
        // gap shows between them.
        band(r, radius, width + half, half, line, line);
        band(r, radius, half, -half, line, line.WithAlpha(0));
        if (c.a > 0) {
            body(r, radius, width + half, c);
            band(r, radius, width + half, width - half, c, c.WithAlpha(0));
        }
    } else if (c.a > 0) {
        body(r, radius, half, c);
        band(r, radius, half, -half, c, c.WithAlpha(0));
    }
}

}  // namespace engine
