#pragma once

#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"

namespace game {

/// A dotted line, as the aim shows: dots `spacing` apart from `from` to `to` (own units),
/// sliding towards `to` as `phase` grows, fading in at the start and out at the end.
class TutorialDots : public engine::Graphic {
public:
    engine::Vector2 from;
    engine::Vector2 to;
    float spacing = 38;
    float radius = 8;
    float phase = 0;  // 0..1: the share of one spacing the dots have slid

    TutorialDots() { raycastTarget = false; }

    void Populate(engine::UiPainter& painter, const engine::UiNode& node) const override;
};

}  // namespace game
