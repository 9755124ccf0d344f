#pragma once

#include "engine/render/sprite.h"

namespace game {

/// The pictures of a progression item.
struct VisualParams {
    engine::Sprite Locked;  // over the cell while the item is locked
    engine::Sprite Open;    // the item in use (the launcher takes it)
    engine::Sprite Skins;   // the item's preview
};

}  // namespace game
