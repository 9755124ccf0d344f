#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The last stage's shine of the rotating union effect.
class ShineSprite : public engine::Component {
public:
    engine::WeakRef<engine::SpriteRenderer> Renderer;
};

}  // namespace game
