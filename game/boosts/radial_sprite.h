#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Switches a renderer from a base sprite to a transition sprite, once, and sets its width:
/// a slice of the boost visuals and of the rotating union effect.
class RadialSprite : public engine::Component {
public:
    engine::Sprite baseSprite;
    engine::Sprite transitionSprite;
    engine::WeakRef<engine::SpriteRenderer> renderer;
    /// World units per unit of slice width (the widths are given for a ball of about 3).
    float widthScale = 1;

    /// Shows the base sprite.
    void SetUp();
    /// Shows the transition sprite (the first call only).
    void Change();
    /// The drawn width, the height kept.
    void SetSliceWidth(float width);
    bool Changed() const { return changed_; }

private:
    bool changed_ = false;
};

}  // namespace game
