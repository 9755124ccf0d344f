#pragma once

#include "engine/render/sprite.h"

namespace game {

/// The two sprites of one ball skin.
struct SpritePair {
    engine::Sprite Background;
    engine::Sprite Foreground;

    bool operator==(const SpritePair&) const = default;
};

}  // namespace game
