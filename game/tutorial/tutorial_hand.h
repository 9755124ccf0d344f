#pragma once

#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

/// A pointing hand, drawn as shapes: the index finger up with its tip on the pivot, the other
/// fingers folded, the thumb out and a cuff, with an outline and a soft shadow. It fills the
/// height of its rectangle; the pivot should sit at the top centre.
class TutorialHand : public engine::Graphic {
public:
    engine::Color outline = engine::Color::Hex(0x1b2140);
    engine::Color cuff = engine::Color::Hex(0xffb443);
    engine::Color shadow = engine::Color::Hex(0x000000, 0.28f);

    TutorialHand() { raycastTarget = false; }

    void Populate(engine::UiPainter& painter, const engine::UiNode& node) const override;
};

}  // namespace game
