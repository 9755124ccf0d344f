/*
 * Builds a hand from capsules and rounded boxes and paints them as filled polygons, back to front.
 * The shapes are constants in a drawing 300 units high with the fingertip at the origin; Populate
 * scales them to the rectangle's height. Each Outline call walks its shape with AddArc and can
 * grow it, which is how the shadow and the outline come from the same shapes as the fill.
 */
#include "game/tutorial/tutorial_hand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHeight = 300;  // the drawing's own height, fingertip to cuff
constexpr float kOutline = 8;   // outline width, own units
constexpr int kArcSteps = 10;   // outline points per quarter turn

struct Capsule {
    engine::Vector2 a, b;  // the ends' centres
    float radius;
};
struct Box {
    engine::Vector2 lo, hi;
    float radius;
};

// The hand, fingertip at (0, 0), pointing up.
constexpr Capsule kIndex{{0, -24}, {0, -150}, 24};
constexpr Capsule kThumb{{-14, -214}, {-58, -160}, 22};
constexpr Capsule kFolded[3] = {
    {{44, -136}, {44, -150}, 23}, {{84, -146}, {84, -160}, 22}, {{118, -162}, {118, -176}, 20}};
constexpr Box kPalm{{-28, -262}, {136, -140}, 40};
constexpr Box kCuff{{-22, -300}, {130, -256}, 14};

void AddArc(std::vector<engine::Vector2>& out, engine::Vector2 c, float r, float from, float to) {
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 2) *
                                                       static_cast<float>(kArcSteps))));
    // Both ends of the arc are included: 0 to kPi / 2 takes 10 steps and adds 11 points. The
    // straight edges of a shape are simply the joins between one arc's last point and the next
    // arc's first.
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(c + engine::Vector2{std::cos(a), std::sin(a)} * r);
    }
}

std::vector<engine::Vector2> Outline(const Capsule& c, float grow) {
    std::vector<engine::Vector2> out;
    engine::Vector2 d = (c.b - c.a).Normalized();
    // A direction of almost no length falls back to straight down; the two half turns then form a
    // circle.
    if (d.SqrMagnitude() < 1e-6f) d = {0, -1};
    float base = std::atan2(d.y, d.x);
    // Round the far end, then back round the near end.
    AddArc(out, c.b, c.radius + grow, base - kPi / 2, base + kPi / 2);
    // For the index finger, base is -90 degrees: the first arc runs from -180 to 0 under the far
    // end, this one from 0 to 180 over the tip.
    AddArc(out, c.a, c.radius + grow, base + kPi / 2, base + 3 * kPi / 2);
    return out;
}

std::vector<engine::Vector2> Outline(const Box& b, float grow) {
    std::vector<engine::Vector2> out;
    float r = b.radius + grow;
    // The corners move out by as much as the radius grows, so the arc centres stay put and the rim
    // is equally wide all round. The palm's right-hand centres are at x = 96 with grow 0 or 8.
    engine::Vector2 lo = b.lo - engine::Vector2{grow, grow},
                    hi = b.hi + engine::Vector2{grow, grow};
    AddArc(out, {hi.x - r, lo.y + r}, r, -kPi / 2, 0);
    AddArc(out, {hi.x - r, hi.y - r}, r, 0, kPi / 2);
    AddArc(out, {lo.x + r, hi.y - r}, r, kPi / 2, kPi);
    AddArc(out, {lo.x + r, lo.y + r}, r, kPi, 3 * kPi / 2);
    return out;
}

}  // namespace

void TutorialHand::Populate(engine::UiPainter& painter, const engine::UiNode& node) const {
    float alpha = DrawColor(node).a;
    if (alpha <= 0 || node.rect.height() <= 0) return;
    float s = node.rect.height() / kHeight;
    // The shape is taken by value because its points are scaled and moved to the canvas in place.
    auto draw = [&](std::vector<engine::Vector2> shape, engine::Color c, engine::Vector2 shift) {
        for (engine::Vector2& p : shape)
            p = node.toCanvas.Apply((p + shift) * s);
        painter.Polygon(shape, c.WithAlpha(c.a * alpha));
    };
    auto fingersAndPalm = [&](float grow, engine::Color c, engine::Vector2 shift) {
        draw(Outline(kPalm, grow), c, shift);
        draw(Outline(kThumb, grow), c, shift);
        for (const Capsule& f : kFolded)
            draw(Outline(f, grow), c, shift);
        draw(Outline(kIndex, grow), c, shift);
    };
    draw(Outline(kCuff, kOutline), shadow, {10, -12});
    fingersAndPalm(kOutline, shadow, {10, -12});
    // All the grown shapes go down before any fill, so the fills cover the rims inside the hand
    // and only the outer outline is left.
    fingersAndPalm(kOutline, outline, {});
    fingersAndPalm(0, color, {});
    // The cuff over the wrist.
    draw(Outline(kCuff, kOutline), outline, {});
    draw(Outline(kCuff, 0), cuff, {});
    // The knuckle lines between the folded fingers, so they read as fingers.
    for (int i = 0; i < 2; ++i) {
        // The first line lands midway between fingers at x 44 and 84, so at x = 64, and around y =
        // -155, the mean of their lower centres.
        float x = (kFolded[i].a.x + kFolded[i + 1].a.x) * 0.5f;
        float y = (kFolded[i].b.y + kFolded[i + 1].b.y) * 0.5f;
        std::vector<engine::Vector2> line = {
            {x - 2, y - 6}, {x + 2, y - 6}, {x + 2, y + 16}, {x - 2, y + 16}};
        draw(line, outline.WithAlpha(0.55f), {});
    }
}

}  // namespace game
