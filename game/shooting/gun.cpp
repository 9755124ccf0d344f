/*
 * Puts the given sprite on the launcher's renderer, if there is one.
 */
#include "game/shooting/gun.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void Gun::SetSkin(const engine::Sprite& sprite) {
    if (auto* r = gun.Get()) r->sprite = sprite;
}

}  // namespace game
