#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

constexpr float kAlignEpsilon = 1e-3f;

bool AxisAligned(const Vector2 (&c)[4]) {
    return std::fabs(c[0].y - c[1].y) < kAlignEpsilon &&
           std::fabs(c[3].y - c[2].y) < kAlignEpsilon &&
           std::fabs(c[0].x - c[3].x) < kAlignEpsilon && std::fabs(c[1].x - c[2].x) < kAlignEpsilon;
}

// The part [ta, tb] of 0..1 where a + (b - a) t lies within [lo, hi]; false when none.
bool Range(float a, float b, float lo, float hi, float& ta, float& tb) {
    if (std::fabs(b - a) < 1e-9f) {
        ta = 0;
        tb = 1;
        return a >= lo && a <= hi;
    }
    float t0 = (lo - a) / (b - a), t1 = (hi - a) / (b - a);
    if (t0 > t1) std::swap(t0, t1);
    ta = std::max(0.0f, t0);
    tb = std::min(1.0f, t1);
    return ta < tb;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

UiPainter::UiPainter(DrawContext& context, const Canvas& canvas) : context_(context) {
    float s = canvas.ScaleFactor();
    float h = static_cast<float>(Screen::height());
    auto toWorld = [&](Vector2 c) { return context_.ScreenToWorld({c.x * s, h - c.y * s}); };
    // The draw context's mapping is affine: three points give it (far apart, for precision).
    constexpr float kFar = 1000;
    origin_ = toWorld({0, 0});
    axisX_ = (toWorld({kFar, 0}) - origin_) / kFar;
    axisY_ = (toWorld({0, kFar}) - origin_) / kFar;
    worldPerUnit_ = axisY_.Magnitude();
    float ppu = context_.PixelsPerUnit() * worldPerUnit_;  // output pixels per canvas unit
    pixelInUnits_ = ppu > 1e-6f ? 1.0f / ppu : 1.0f;
    canvasRect_ = {{0, 0}, canvas.Size()};
}

bool UiPainter::Visible(Vector2 min, Vector2 max) const {
    UiRect box = UiRect::FromMinMax(min, max);
    if (!box.Overlaps(canvasRect_)) return false;
    const UiRect* clip = Clip();
    return !clip || box.Overlaps(*clip);
}

Vector2 UiPainter::Clamp(Vector2 p) const {
    const UiRect* clip = Clip();
    if (!clip) return p;
    return {std::clamp(p.x, clip->min.x, clip->max().x),
            std::clamp(p.y, clip->min.y, clip->max().y)};
}

void UiPainter::Quad(const Sprite& sprite, const Vector2 (&corners)[4], UvRect uv, Color color) {
    if (color.a <= 0) return;
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!Visible(lo, hi)) return;
    Vector2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    const UiRect* clip = Clip();
    bool inside = !clip || (lo.x >= clip->min.x && lo.y >= clip->min.y && hi.x <= clip->max().x &&
                            hi.y <= clip->max().y);
    if (!inside && AxisAligned(corners)) {
        // Cut the quad to the mask, and the picture with it.
        float sa, sb, ta, tb;
        if (!Range(corners[0].x, corners[1].x, clip->min.x, clip->max().x, sa, sb)) return;
        if (!Range(corners[0].y, corners[3].y, clip->min.y, clip->max().y, ta, tb)) return;
        float x0 = Lerp(corners[0].x, corners[1].x, sa), x1 = Lerp(corners[0].x, corners[1].x, sb);
        float y0 = Lerp(corners[0].y, corners[3].y, ta), y1 = Lerp(corners[0].y, corners[3].y, tb);
        c[0] = {x0, y0};
        c[1] = {x1, y0};
        c[2] = {x1, y1};
        c[3] = {x0, y1};
        uv = {Lerp(uv.u0, uv.u1, sa), Lerp(uv.v0, uv.v1, ta), Lerp(uv.u0, uv.u1, sb),
              Lerp(uv.v0, uv.v1, tb)};
    }
    Vector2 w[4] = {ToWorld(c[0]), ToWorld(c[1]), ToWorld(c[2]), ToWorld(c[3])};
    if (!sprite) {
        // Plain colour: one strip quad, no texture lookup at all.
        strip_.assign({StripVertex{w[0], 0, 0, color}, StripVertex{w[1], 0, 1, color},
                       StripVertex{w[3], 1, 0, color}, StripVertex{w[2], 1, 1, color}});
        context_.DrawStrip(sprite, strip_);
        return;
    }
    if (uv.IsFull()) {
        context_.DrawQuad(sprite, w, color);
        return;
    }
    // Part of a picture: a two-station strip carries its own picture coordinates (v down).
    // Stations run along the shorter side, so the picture's detail level follows the longer.
    auto vertex = [&](int i, float u, float v) { return StripVertex{w[i], u, 1 - v, color}; };
    if (Vector2::Distance(w[0], w[1]) >= Vector2::Distance(w[0], w[3])) {
        strip_.assign({vertex(0, uv.u0, uv.v0), vertex(1, uv.u1, uv.v0), vertex(3, uv.u0, uv.v1),
                       vertex(2, uv.u1, uv.v1)});
    } else {
        strip_.assign({vertex(0, uv.u0, uv.v0), vertex(3, uv.u0, uv.v1), vertex(1, uv.u1, uv.v0),
                       vertex(2, uv.u1, uv.v1)});
    }
    context_.DrawStrip(sprite, strip_);
}

void UiPainter::Piece(const Sprite& sprite, const StripVertex& l0, const StripVertex& r0,
                      const StripVertex& l1, const StripVertex& r1) {
    strip_.assign({l0, r0, l1, r1});
    context_.DrawStrip(sprite, strip_);
}

void UiPainter::Triangle(const Sprite& sprite, const StripVertex& apex, const StripVertex& a,
                         const StripVertex& b) {
    // As a quad split at the middle of the far edge: two real triangles, no repeated corner.
    StripVertex m{Vector2::Lerp(a.position, b.position, 0.5f), 0.5f * (a.u + b.u),
                  0.5f * (a.v + b.v), Color::Lerp(a.color, b.color, 0.5f)};
    Piece(sprite, apex, a, b, m);
}

void UiPainter::Fan(const Sprite& sprite, Vector2 centre, Vector2 centreUv,
                    std::span<const Vector2> rim, std::span<const Vector2> rimUv, Color color) {
    if (color.a <= 0 || rim.size() < 2) return;
    Vector2 lo = centre, hi = centre;
    for (const Vector2& p : rim) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!Visible(lo, hi)) return;
    auto vertex = [&](Vector2 p, Vector2 uv) {
        return StripVertex{ToWorld(sprite ? p : Clamp(p)), uv.x, 1 - uv.y, color};
    };
    // Rim points without repeats: a repeated point would make a triangle with two equal corners.
    fan_.clear();
    for (std::size_t i = 0; i < rim.size(); ++i) {
        StripVertex v = vertex(rim[i], i < rimUv.size() ? rimUv[i] : Vector2{});
        if (!fan_.empty() && Vector2::Distance(fan_.back().position, v.position) < 1e-6f) continue;
        fan_.push_back(v);
    }
    StripVertex c = vertex(centre, centreUv);
    // Two fan triangles per quad (centre, p0, p1, p2): a repeated centre vertex in one quad
    // would leave the software renderer a degenerate pair it mistakes for a rectangle.
    std::size_t n = fan_.size(), i = 0;
    for (; i + 2 < n; i += 2)
        Piece(sprite, c, fan_[i], fan_[i + 2], fan_[i + 1]);
    if (i + 1 < n) Triangle(sprite, c, fan_[i], fan_[i + 1]);
}

void UiPainter::Polygon(std::span<const Vector2> outline, Color color) {
    if (color.a <= 0 || outline.size() < 3) return;
    Vector2 centre;
    for (const Vector2& p : outline)
        centre += p;
    centre = centre / static_cast<float>(outline.size());
    closed_.assign(outline.begin(), outline.end());
    closed_.push_back(outline.front());
    Fan(Sprite(), centre, {}, closed_, {}, color);
}

void UiPainter::Ring(std::span<const Vector2> inner, std::span<const Vector2> outer,
                     Color innerColor, Color outerColor) {
    std::size_t n = std::min(inner.size(), outer.size());
    if (n < 2 || (innerColor.a <= 0 && outerColor.a <= 0)) return;
    Vector2 lo = outer[0], hi = outer[0];
    for (std::size_t i = 0; i < n; ++i) {
        lo = {std::min(lo.x, outer[i].x), std::min(lo.y, outer[i].y)};
        hi = {std::max(hi.x, outer[i].x), std::max(hi.y, outer[i].y)};
    }
    if (!Visible(lo, hi)) return;
    auto in = [&](std::size_t k) {
        return StripVertex{ToWorld(Clamp(inner[k % n])), 0, 0, innerColor};
    };
    auto out = [&](std::size_t k) {
        return StripVertex{ToWorld(Clamp(outer[k % n])), 0, 1, outerColor};
    };
    auto same = [](const StripVertex& a, const StripVertex& b) {
        return Vector2::Distance(a.position, b.position) < 1e-6f;
    };
    // Runs of real quads go out as one strip; where one side stands still (a sharp inner
    // corner) the segment is a triangle of its own.
    ring_.clear();
    auto flush = [&] {
        if (ring_.size() >= 4) context_.DrawStrip(Sprite(), ring_);
        ring_.clear();
    };
    for (std::size_t k = 0; k < n; ++k) {
        StripVertex i0 = in(k), o0 = out(k), i1 = in(k + 1), o1 = out(k + 1);
        bool innerStill = same(i0, i1), outerStill = same(o0, o1);
        if (innerStill && outerStill) continue;
        if (innerStill || outerStill || same(i0, o0) || same(i1, o1)) {
            flush();
            if (innerStill) {
                Triangle(Sprite(), i0, o0, o1);
            } else if (outerStill) {
                Triangle(Sprite(), o0, i0, i1);
            } else if (same(i0, o0)) {
                if (!same(i1, o1)) Triangle(Sprite(), i0, o1, i1);
            } else {
                Triangle(Sprite(), i0, o0, i1);
            }
            continue;
        }
        if (ring_.empty()) {
            ring_.push_back(i0);
            ring_.push_back(o0);
        }
        ring_.push_back(i1);
        ring_.push_back(o1);
    }
    flush();
}

void UiPainter::Text(const TextRun& run) {
    context_.DrawText(run);
}

}  // namespace engine
