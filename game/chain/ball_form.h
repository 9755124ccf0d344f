#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/sprite_pair.h"

namespace game {

/// Puts the skin on one ball: at start it takes the manager's current pair, so a pair set
/// later reaches only balls that start later (unless the manager applies it to all). The front
/// picture stays right over the body whatever drawing order the body is given.
class BallForm : public engine::Component {
public:
    engine::WeakRef<engine::SpriteRenderer> background;  // may be empty
    engine::WeakRef<engine::SpriteRenderer> foreground;  // may be empty

    /// Each sprite goes only where its renderer exists; an empty front picture is hidden.
    void SetSprites(const SpritePair& pair);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
