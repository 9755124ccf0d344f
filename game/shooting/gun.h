#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GameConfig;

/// The launcher's picture; the scene connects SetSkin to the chosen gun skin.
class Gun : public engine::Component {
public:
    const GameConfig* config = nullptr;
    engine::WeakRef<engine::SpriteRenderer> gun;  // the launcher's sprite

    void SetSkin(const engine::Sprite& sprite);
};

}  // namespace game
