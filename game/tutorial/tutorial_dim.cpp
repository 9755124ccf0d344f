/*
 * Draws a dimming layer with a round hole that eases after a target. Focus and ClearFocus only
 * change the target; LateUpdate then moves the centre and radius towards it, and Populate turns
 * them into polygons. A target that gives no circle on the screen closes the hole just as a
 * cleared one does. A radius of exactly 0 is the shared sign for no hole, read by both Focus and
 * Populate.
 */
#include "game/tutorial/tutorial_dim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStepsPerSide = 16;  // outline points between two corner directions

// How far a ray from `c` (inside the rectangle) runs before it leaves the rectangle.
float ToEdge(engine::Vector2 c, engine::Vector2 d, const engine::UiRect& r) {
    float inf = std::numeric_limits<float>::max();
    float tx = d.x > 1e-6f ? (r.max().x - c.x) / d.x : d.x < -1e-6f ? (r.min.x - c.x) / d.x : inf;
    float ty = d.y > 1e-6f ? (r.max().y - c.y) / d.y : d.y < -1e-6f ? (r.min.y - c.y) / d.y : inf;
    // The nearer of the two crossings wins: from the middle of a rectangle 100 wide and 200 high,
    // direction (0.6, 0.8) gives 83.3 and 125, so 83.3. A direction nearly parallel to an axis
    // leaves that axis out instead of dividing by almost zero.
    return std::max(0.0f, std::min(tx, ty));
}

}  // namespace

void TutorialDim::Focus(const TutorialTarget& target) {
    // A hole already open on a target glides to the new one; only a missing or closed hole starts
    // from outside.
    bool fresh = !target_.IsSet() || radius_ <= 0;
    target_ = target;
    if (fresh) opening_ = true;
}

void TutorialDim::ClearFocus() {
    target_ = {};
}

void TutorialDim::LateUpdate() {
    float dt = engine::Time::unscaledDeltaTime();
    // The share of the remaining distance covered this frame, about 0.15 for speed 10 at 60 frames
    // a second. The exponential makes two short frames cover as much as one long one.
    float k = 1 - std::exp(-speed * dt);
    engine::RectTransform* rect = rectTransform();
    engine::Canvas* on = canvas();
    engine::Vector2 screen;
    float screenRadius = 0;
    engine::Vector2 local;
    if (rect && on && target_.ScreenCircle(gameObject().world(), screen, screenRadius) &&
        rect->ScreenToLocalPoint(screen, local)) {
        float scale = on->ScaleFactor();
        float wanted = (scale > 0 ? screenRadius / scale : screenRadius) + margin;
        if (opening_) {
            // Closes in on the target from beyond the screen's corners.
            centre_ = local;
            radius_ = rect->Size().Magnitude();
            opening_ = false;
        }
        centre_ = engine::Vector2::Lerp(centre_, local, k);
        radius_ += (wanted - radius_) * k;
        return;
    }
    // Without a circle the hole shrinks where it is. Easing alone would only approach 0, so the
    // last half unit is cut off.
    radius_ += (0 - radius_) * k;
    if (radius_ < 0.5f) radius_ = 0;
}

void TutorialDim::Populate(engine::UiPainter& painter, const engine::UiNode& node) const {
    const engine::UiRect& r = node.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    engine::Color c = DrawColor(node);
    if (c.a <= 0) return;
    if (radius_ <= 0) {
        std::array<engine::Vector2, 4> whole = {
            node.toCanvas.Apply(r.min), node.toCanvas.Apply({r.max().x, r.min.y}),
            node.toCanvas.Apply(r.max()), node.toCanvas.Apply({r.min.x, r.max().y})};
        painter.Polygon(whole, c);
        return;
    }
    // Rays from the hole's centre through the rectangle's corners split the frame into four
    // sides; each side is cut into equal turns, so the outer outline keeps the corners.
    engine::Vector2 centre{std::clamp(centre_.x, r.min.x, r.max().x),
                           std::clamp(centre_.y, r.min.y, r.max().y)};
    std::array<float, 4> corners = {};
    const engine::Vector2 points[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 d = points[i] - centre;
        corners[static_cast<std::size_t>(i)] = std::atan2(d.y, d.x);
    }
    std::sort(corners.begin(), corners.end());
    std::vector<engine::Vector2> inner, soft, outer;
    inner.reserve(4 * kStepsPerSide);
    soft.reserve(4 * kStepsPerSide);
    outer.reserve(4 * kStepsPerSide);
    for (std::size_t side = 0; side < 4; ++side) {
        float from = corners[side];
        // The last side wraps past a full turn: from the middle of a square it runs from 135 to
        // 225 degrees. The loop stops one step short of `to`, as the next side begins there.
        float to = side + 1 < 4 ? corners[side + 1] : corners[0] + 2 * kPi;
        for (int s = 0; s < kStepsPerSide; ++s) {
            float a = from + (to - from) * static_cast<float>(s) / kStepsPerSide;
            engine::Vector2 d{std::cos(a), std::sin(a)};
            float edge = ToEdge(centre, d, r);
            float softEdge = radius_ + feather;
            inner.push_back(node.toCanvas.Apply(centre_ + d * radius_));
            soft.push_back(node.toCanvas.Apply(centre_ + d * softEdge));
            // Where the soft edge reaches beyond the rectangle, the outer outline is pushed out
            // with it, so the rings do not fold over.
            outer.push_back(node.toCanvas.Apply(centre + d * std::max(edge, softEdge)));
        }
    }
    painter.Ring(inner, soft, c.WithAlpha(0), c);
    painter.Ring(soft, outer, c, c);
}

}  // namespace game
