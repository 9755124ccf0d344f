#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr std::array<std::string_view, 14> kNames = {
    "ball",    "gloss",    "glow",       "hole",         "ring",      "circle",     "square",
    "rounded", "skin-gem", "skin-swirl", "skin-stripes", "skin-dots", "skin-stars", "skin-checker"};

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

// Skins: bodies in grey that the value's colour tints (gem, swirl), and overlays in their own
// colours (stripes, dots, stars, checker). The overlays keep the middle clear, where the
// number is written.

struct Paint4 {
    float r, g, b, a;
};

std::uint32_t PackRgb(const Paint4& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// The outer rim darkening of a ball, 1 in the middle.
float RimShade(float r) {
    return 1 - 0.38f * std::pow(std::min(r, 1.0f), 5.0f);
}

Shade Gem(const Sample& s) {
    // An octagon cut: a flat table in the middle (the number), eight crown facets lit from
    // the upper left, darker seams between them.
    constexpr int kSides = 8;
    const float apothem = 1 - 1.5f * s.pixel;
    float best = -1e9f, second = -1e9f;
    int facet = 0;
    for (int k = 0; k < kSides; ++k) {
        float a = (static_cast<float>(k) + 0.5f) * 2 * static_cast<float>(M_PI) / kSides;
        float d = s.x * std::cos(a) + s.y * std::sin(a);
        if (d > best) {
            second = best;
            best = d;
            facet = k;
        } else if (d > second) {
            second = d;
        }
    }
    const float table = 0.56f;
    float grey;
    if (best < table) {
        grey = 0.93f - 0.06f * (s.y < 0 ? -s.y : 0);
    } else {
        float a = (static_cast<float>(facet) + 0.5f) * 2 * static_cast<float>(M_PI) / kSides;
        float lit = std::max(0.0f, std::cos(a) * kLx + std::sin(a) * kLy) / 0.72f;
        grey = 0.52f + 0.42f * lit;
        if (best - second < 1.2f * s.pixel) grey *= 0.78f;  // seam between two facets
    }
    if (std::abs(best - table) < 1.0f * s.pixel) grey *= 0.8f;  // the table's edge
    // A glint on the upper left facet.
    float gx = s.x + 0.42f, gy = s.y - 0.46f;
    grey += 0.35f * (1 - SmoothStep(0.0f, 0.16f, std::sqrt(gx * gx + gy * gy)));
    return {std::min(grey, 1.0f), s.Cover(best - apothem)};
}

Shade Swirl(const Sample& s) {
    // Candy: spiral bands round a calm middle.
    float radius = 1 - 1.5f * s.pixel;
    float r = s.Radius();
    float angle = std::atan2(s.y, s.x);
    float band = std::sin(5 * angle + 7.5f * r);
    float stripe = SmoothStep(-0.12f, 0.12f, band);
    float ring = SmoothStep(0.40f, 0.52f, r);  // the bands start outside the number
    float grey = 0.92f - ring * (0.30f * (1 - stripe));
    grey *= RimShade(r / radius);
    grey += 0.10f * std::max(0.0f, -s.x * 0.45f + s.y * 0.55f) * (1 - r);
    return {std::min(grey, 1.0f), s.Cover(r - radius)};
}

Paint4 Stripes(const Sample& s) {
    // A pool ball's white caps, above and below the coloured band the number sits on.
    float radius = 1 - 1.5f * s.pixel;
    float r = s.Radius();
    float cap = s.Cover(0.50f - std::abs(s.y));
    float white = 0.97f * RimShade(r / radius);
    return {white, white, white, cap * s.Cover(r - radius)};
}

Paint4 Dots(const Sample& s) {
    // White polka dots round the rim; none level with the number.
    const float angles[] = {50, 90, 130, 230, 270, 310};
    float alpha = 0;
    for (float deg : angles) {
        float a = deg * static_cast<float>(M_PI) / 180;
        float dx = s.x - 0.70f * std::cos(a), dy = s.y - 0.70f * std::sin(a);
        alpha = std::max(alpha, s.Cover(std::sqrt(dx * dx + dy * dy) - 0.17f));
    }
    float radius = 1 - 1.5f * s.pixel;
    alpha *= s.Cover(s.Radius() - radius);
    return {0.98f, 0.98f, 0.98f, 0.95f * alpha};
}

// Signed distance to a five-pointed star of outer radius `r` (inner `rf` × r), point up.
float StarDistance(float px, float py, float r, float rf) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    px = std::abs(px);
    float d1 = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2 * d1 * k1x;
    py -= 2 * d1 * k1y;
    float d2 = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2 * d2 * k2x;
    py -= 2 * d2 * k2y;
    px = std::abs(px);
    py -= r;
    float bax = rf * -k1y - 0, bay = rf * k1x - 1;
    float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    float ex = px - bax * h, ey = py - bay * h;
    float sign = (py * bax - px * bay) < 0 ? -1.0f : 1.0f;
    return std::sqrt(ex * ex + ey * ey) * sign;
}

Paint4 Stars(const Sample& s) {
    // Gold stars with a dark edge, so they read on a yellow ball too.
    const float angles[] = {50, 90, 130, 230, 270, 310};
    float d = 1e9f;
    for (float deg : angles) {
        float a = deg * static_cast<float>(M_PI) / 180;
        d = std::min(
            d, StarDistance(s.x - 0.7f * std::cos(a), s.y - 0.7f * std::sin(a), 0.27f, 0.45f));
    }
    float alpha = s.Cover(d);
    float edge = SmoothStep(-0.07f, -0.02f, d);  // 0 inside, 1 at the edge
    Paint4 gold{1.0f, 0.84f, 0.28f, alpha};
    gold.r += (0.45f - gold.r) * edge;
    gold.g += (0.26f - gold.g) * edge;
    gold.b += (0.02f - gold.b) * edge;
    return gold;
}

Paint4 Checker(const Sample& s) {
    // A chequered band round the rim, two rows of sixteen.
    float radius = 1 - 1.5f * s.pixel;
    float r = s.Radius();
    const float inner = 0.74f;
    float alpha = s.Cover(r - radius) * s.Cover(inner - r);
    float angle = std::atan2(s.y, s.x) + static_cast<float>(M_PI);
    int column = static_cast<int>(angle / (2 * static_cast<float>(M_PI)) * 16) % 16;
    int row = r < (inner + radius) / 2 ? 0 : 1;
    float v = (column + row) % 2 == 0 ? 0.97f : 0.1f;
    v *= RimShade(r / radius) * 0.6f + 0.4f;
    return {v, v, v, 0.95f * alpha};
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
    if (name == "ring") shade = Ring;
    if (name == "circle") shade = Circle;
    if (name == "square") shade = Square;
    if (name == "rounded") shade = Rounded;
    if (name == "skin-gem") shade = Gem;
    if (name == "skin-swirl") shade = Swirl;
    Paint4 (*paint)(const Sample&) = nullptr;
    if (name == "skin-stripes") paint = Stripes;
    if (name == "skin-dots") paint = Dots;
    if (name == "skin-stars") paint = Stars;
    if (name == "skin-checker") paint = Checker;
    if ((!shade && !paint) || size <= 0) return {};

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    float pixel = 2.0f / static_cast<float>(size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            Sample s{(static_cast<float>(i) + 0.5f) * pixel - 1,
                     1 - (static_cast<float>(j) + 0.5f) * pixel, pixel};
            std::uint32_t& out = pixels[static_cast<std::size_t>(j) * size + i];
            if (paint) {
                out = PackRgb(paint(s));
            } else {
                Shade shaded = shade(s);
                out = Pack(shaded.grey, shaded.alpha);
            }
        }
    }
    return pixels;
}

}  // namespace engine
