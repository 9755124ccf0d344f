/*
 * Swaps a renderer's sprite once and sets its width; the swap counts as done even when the
 * renderer is gone, so it is not retried.
 */
#include "game/boosts/radial_sprite.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void RadialSprite::SetUp() {
    if (auto* r = renderer.Get()) r->sprite = baseSprite;
}

void RadialSprite::Change() {
    if (changed_) return;
    if (auto* r = renderer.Get()) r->sprite = transitionSprite;
    changed_ = true;
    engine::Log::Info("Change Sprite");
}

void RadialSprite::SetSliceWidth(float width) {
    if (auto* r = renderer.Get()) r->size.x = width * widthScale;
}

}  // namespace game
