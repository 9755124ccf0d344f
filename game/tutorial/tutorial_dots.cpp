/*
 * Places dots along a straight line at a fixed spacing and draws each as a twelve-sided polygon.
 */
#include "game/tutorial/tutorial_dots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace game {

void TutorialDots::Populate(engine::UiPainter& painter, const engine::UiNode& node) const {
    engine::Color c = DrawColor(node);
    float length = engine::Vector2::Distance(from, to);
    // These checks also keep the division by length defined and the loop below moving forward.
    if (c.a <= 0 || length < spacing || spacing <= 0) return;
    engine::Vector2 d = (to - from) / length;
    // Whole spacings drop out, so phase 1.25 looks like 0.25: a shift of 9.5 at spacing 38.
    float shift = (phase - std::floor(phase)) * spacing;
    std::array<engine::Vector2, 12> dot;
    for (float t = shift; t <= length; t += spacing) {
        // Full strength is reached two spacings from an end; one spacing away gives 0.5.
        float fade = std::clamp(std::min(t, length - t) / (2 * spacing), 0.0f, 1.0f);
        engine::Vector2 at = from + d * t;
        for (std::size_t i = 0; i < dot.size(); ++i) {
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(dot.size());
            dot[i] = node.toCanvas.Apply(at + engine::Vector2{std::cos(a), std::sin(a)} * radius);
        }
        painter.Polygon(dot, c.WithAlpha(c.a * fade));
    }
}

}  // namespace game
