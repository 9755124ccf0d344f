#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A slice of the rotating union effect: shows one picture, switches once to another.
class RadialSprite : public engine::Component {
public:
    engine::Sprite baseSprite;
    engine::Sprite transitionSprite;
    engine::WeakRef<engine::SpriteRenderer> renderer;
    bool changed = false;
    /// World units per unit of slice width (the widths are given for a ball of about 3).
    float widthScale = 1;

    /// Shows the base picture.
    void SetUp();
    /// Shows the transition picture; only the first call does anything.
    void Change();
    /// The drawn width, keeping the height.
    void SetSliceWidth(float width);
};

}  // namespace game
