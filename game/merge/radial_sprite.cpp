/*
 * Puts the base or the transition picture on a slice's renderer and scales its width, doing
 * nothing to a renderer that is gone.
 */
#include "game/merge/radial_sprite.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void RadialSprite::SetUp() {
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = baseSprite;
}

void RadialSprite::Change() {
    if (changed) return;
    // SetUp does not clear this, so a slice switches once.
    changed = true;
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = transitionSprite;
    engine::Log::Info("Change Sprite");
}

void RadialSprite::SetSliceWidth(float width) {
    if (engine::SpriteRenderer* r = renderer.Get()) r->size.x = width * widthScale;
}

}  // namespace game
