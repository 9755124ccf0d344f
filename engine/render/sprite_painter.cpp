#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr std::array<std::string_view, 13> kNames = {
    "ball",    "gloss",      "glow",       "hole",           "ring",        "circle",      "square",
    "rounded", "boost-slow", "boost-stop", "boost-rollback", "boost-union", "union-blades"};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

std::uint32_t Pack(float grey, float alpha) {
    auto g = static_cast<std::uint32_t>(std::lround(Clamp01(grey) * 255));
    auto a = static_cast<std::uint32_t>(std::lround(Clamp01(alpha) * 255));
    return (a << 24) | (g << 16) | (g << 8) | g;
}

// Coordinates of one pixel centre: x right, y up, both -1..1 across the picture; `pixel` is
// the size of one pixel in those units, for one-pixel-wide anti-aliased edges.
struct Sample {
    float x;
    float y;
    float pixel;
    float Radius() const { return std::sqrt(x * x + y * y); }
    /// Coverage of a shape whose signed distance (negative inside) is `d`.
    float Cover(float d) const { return Clamp01(0.5f - d / pixel); }
};

struct Shade {
    float grey;
    float alpha;
};

// Light from the upper left, in front of the picture.
constexpr float kLx = -0.45f, kLy = 0.55f, kLz = 0.70f;

float Lit(float nx, float ny, float nz) {
    float len = std::sqrt(kLx * kLx + kLy * kLy + kLz * kLz);
    return std::max(0.0f, (nx * kLx + ny * kLy + nz * kLz) / len);
}

Shade Ball(const Sample& s) {
    float radius = 1 - 1.5f * s.pixel;
    float r = s.Radius();
    float d = std::min(r / radius, 1.0f);
    float nx = s.x / radius, ny = s.y / radius;
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    if (r > radius) {  // edge colour outside, so filtering keeps the rim colour
        nx /= r / radius;
        ny /= r / radius;
        nz = 0;
    }
    float diffuse = Lit(nx, ny, nz);
    // Blinn highlight: half vector of the light and the viewer (0, 0, 1).
    float hx = kLx, hy = kLy, hz = kLz + std::sqrt(kLx * kLx + kLy * kLy + kLz * kLz);
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float facing = std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl);
    float specular = 0.55f * std::pow(facing, 60.0f) + 0.25f * std::pow(facing, 8.0f);
    float grey = 0.38f + 0.50f * diffuse + specular;
    grey *= 1 - 0.40f * std::pow(d, 5.0f);  // darker towards the silhouette
    // Light bounced back from below keeps the lower edge from going flat.
    grey += 0.12f * SmoothStep(0.55f, 1.0f, d) * std::max(0.0f, -ny * 0.8f + nx * 0.2f);
    return {grey, s.Cover(r - radius)};
}

Shade Gloss(const Sample& s) {
    // A tilted ellipse in the upper left, soft at its border, plus a small hot spot.
    float cx = s.x + 0.30f, cy = s.y - 0.38f;
    float c = std::cos(0.61f), sn = std::sin(0.61f);
    float ex = (cx * c + cy * sn) / 0.42f, ey = (-cx * sn + cy * c) / 0.24f;
    float e = std::sqrt(ex * ex + ey * ey);
    float alpha = 0.70f * std::pow(1 - SmoothStep(0.15f, 1.0f, e), 1.4f);
    float hx = s.x + 0.36f, hy = s.y - 0.44f;
    float hot = 1 - SmoothStep(0.0f, 0.12f, std::sqrt(hx * hx + hy * hy));
    alpha = std::max(alpha, 0.9f * hot);
    float radius = 1 - 1.5f * s.pixel;
    return {1, alpha * s.Cover(s.Radius() - radius)};
}

Shade Glow(const Sample& s) {
    // Smooth to zero at the border, and still a third strong at a ball's rim inside it.
    float r = std::min(s.Radius(), 1.0f);
    float fall = 1 - r * r;
    return {1, fall * fall};
}

Shade Hole(const Sample& s) {
    float outer = 1 - 1.5f * s.pixel;
    float inner = 0.78f * outer;
    float r = s.Radius();
    // Inside: darkest at the centre; the upper part is shaded by the rim above it.
    float depth = 0.05f + 0.10f * (r / inner) * (r / inner);
    depth -= 0.04f * SmoothStep(0.0f, inner, s.y + 0.2f) * (r / inner);
    // Rim: a rounded lip lit from the upper left.
    float t = std::clamp((r - inner) / (outer - inner), 0.0f, 1.0f) * 2 - 1;
    float ux = r > 1e-5f ? s.x / r : 0, uy = r > 1e-5f ? s.y / r : 0;
    float nz = std::sqrt(std::max(0.0f, 1 - t * t));
    float rim = 0.45f + 0.55f * Lit(ux * t, uy * t, nz);
    float inRim = s.Cover(inner - r);  // 1 on the rim, 0 inside, soft between
    float grey = depth + (rim - depth) * inRim;
    return {grey, s.Cover(r - outer)};
}

// Boost icons: white glyphs with a dark edge, so the kind's tint reads on any blink colour.

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to a triangle (any winding).
float TriangleDistance(float px, float py, const float (&v)[6]) {
    float d = 1e9f, sign = 1;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        float ax = v[2 * i], ay = v[2 * i + 1], bx = v[2 * j], by = v[2 * j + 1];
        d = std::min(d, SegmentDistance(px, py, ax, ay, bx, by));
        inside += ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) > 0 ? 1 : -1;
    }
    if (inside == 3 || inside == -3) sign = -1;
    return sign * d;
}

Shade Glyph(const Sample& s, float d) {
    constexpr float kEdge = 0.09f;  // the dark edge round the white glyph
    return {0.16f + 0.84f * s.Cover(d), s.Cover(d - kEdge)};
}

Shade BoostSlow(const Sample& s) {
    // An hourglass, its sand run to the bottom.
    constexpr float w = 0.075f;
    float d = std::min({SegmentDistance(s.x, s.y, -0.45f, 0.68f, 0.45f, 0.68f),
                        SegmentDistance(s.x, s.y, -0.45f, -0.68f, 0.45f, -0.68f),
                        SegmentDistance(s.x, s.y, -0.34f, 0.68f, 0.34f, -0.68f),
                        SegmentDistance(s.x, s.y, 0.34f, 0.68f, -0.34f, -0.68f)}) -
              w;
    d = std::min(d, TriangleDistance(s.x, s.y, {-0.27f, -0.6f, 0.27f, -0.6f, 0, -0.12f}));
    d = std::min(d, TriangleDistance(s.x, s.y, {-0.16f, 0.42f, 0.16f, 0.42f, 0, 0.16f}));
    return Glyph(s, d);
}

Shade BoostStop(const Sample& s) {
    // Two bars: play stands still.
    float d = std::min(SegmentDistance(s.x, s.y, -0.28f, -0.5f, -0.28f, 0.5f),
                       SegmentDistance(s.x, s.y, 0.28f, -0.5f, 0.28f, 0.5f)) -
              0.17f;
    return Glyph(s, d);
}

Shade BoostRollback(const Sample& s) {
    // A turning arrow, anticlockwise: the chain goes back.
    constexpr float pi = 3.14159265f;
    constexpr float radius = 0.5f, w = 0.12f;
    constexpr float from = 0.75f * pi, to = 2.2f * pi;  // the arc, anticlockwise to its head
    float angle = std::atan2(s.y, s.x);
    while (angle < from)
        angle += 2 * pi;
    float d = std::abs(s.Radius() - radius) - w;
    if (angle > to) {  // in the gap: the round tail
        float tx = radius * std::cos(from), ty = radius * std::sin(from);
        d = SegmentDistance(s.x, s.y, tx, ty, tx, ty) - w;
    }
    // The head at the arc's end, pointing on round the turn.
    float nx = std::cos(to), ny = std::sin(to);  // outwards
    float ax = -ny, ay = nx;                     // along the turn
    float hx = radius * nx, hy = radius * ny;
    float head[6] = {hx + ax * 0.4f,  hy + ay * 0.4f,  hx + nx * 0.32f,
                     hy + ny * 0.32f, hx - nx * 0.32f, hy - ny * 0.32f};
    d = std::min(d, TriangleDistance(s.x, s.y, head));
    return Glyph(s, d);
}

Shade BoostUnion(const Sample& s) {
    // A four-pointed sparkle: this ball gathers its neighbours.
    auto rhombus = [&](float a, float b) {
        return (std::abs(s.x) / a + std::abs(s.y) / b - 1) * (a * b / std::sqrt(a * a + b * b));
    };
    float d = std::min(rhombus(0.24f, 0.78f), rhombus(0.78f, 0.24f));
    float cx = s.x - 0.5f, cy = s.y - 0.5f;  // a small second spark, upper right
    d = std::min(d, (std::abs(cx) / 0.09f + std::abs(cy) / 0.22f - 1) * 0.083f);
    return Glyph(s, d);
}

Shade UnionBlades(const Sample& s) {
    // Two opposite blades of light, bright at the hub and fading to the tips: spun, they
    // sweep the whole ball.
    float r = s.Radius();
    float angle = std::abs(std::atan2(s.y, std::abs(s.x)));  // 0 along the blades
    float blade = 1 - SmoothStep(0.22f, 0.48f, angle);
    float reach = 1 - SmoothStep(0.55f, 1.0f, r);
    float hub = 1 - SmoothStep(0.0f, 0.35f, r);
    return {1, std::max(blade * reach, hub) * s.Cover(r - (1 - 1.5f * s.pixel))};
}

Shade Ring(const Sample& s) {
    float outer = 1 - 1.5f * s.pixel;
    float inner = outer - 0.22f;
    float r = s.Radius();
    return {1, s.Cover(std::max(r - outer, inner - r))};
}

Shade Circle(const Sample& s) {
    return {1, s.Cover(s.Radius() - (1 - 1.5f * s.pixel))};
}

Shade Square(const Sample&) {
    return {1, 1};
}

Shade Rounded(const Sample& s) {
    float half = 1 - s.pixel, corner = 0.35f;
    float qx = std::abs(s.x) - (half - corner), qy = std::abs(s.y) - (half - corner);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                              std::max(qy, 0.0f) * std::max(qy, 0.0f));
    float d = outside + std::min(std::max(qx, qy), 0.0f) - corner;
    return {1, s.Cover(d)};
}

}  // namespace

std::span<const std::string_view> SpritePainter::Names() {
    return kNames;
}

bool SpritePainter::Knows(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::vector<std::uint32_t> SpritePainter::Paint(std::string_view name, int size) {
    Shade (*shade)(const Sample&) = nullptr;
    if (name == "ball") shade = Ball;
    if (name == "gloss") shade = Gloss;
    if (name == "glow") shade = Glow;
    if (name == "hole") shade = Hole;
    if (name == "boost-slow") shade = BoostSlow;
    if (name == "boost-stop") shade = BoostStop;
    if (name == "boost-rollback") shade = BoostRollback;
    if (name == "boost-union") shade = BoostUnion;
    if (name == "union-blades") shade = UnionBlades;
    if (name == "ring") shade = Ring;
    if (name == "circle") shade = Circle;
    if (name == "square") shade = Square;
    if (name == "rounded") shade = Rounded;
    if (!shade || size <= 0) return {};

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    float pixel = 2.0f / static_cast<float>(size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            Sample s{(static_cast<float>(i) + 0.5f) * pixel - 1,
                     1 - (static_cast<float>(j) + 0.5f) * pixel, pixel};
            Shade out = shade(s);
            pixels[static_cast<std::size_t>(j) * size + i] = Pack(out.grey, out.alpha);
        }
    }
    return pixels;
}

}  // namespace engine
