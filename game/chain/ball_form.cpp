#include "game/chain/ball_form.h"

#include "game/chain/ball_form_manager.h"

namespace game {

void BallForm::SetSprites(const SpritePair& pair) {
    if (engine::SpriteRenderer* r = background.Get()) r->sprite = pair.Background;
    if (engine::SpriteRenderer* r = foreground.Get()) r->sprite = pair.Foreground;
}

void BallForm::Start() {
    if (BallFormManager* manager = BallFormManager::instance.Get()) SetSprites(manager->GetPair());
}

void BallForm::LateUpdate() {
    // The chain, the launcher and a flight re-order the body; the front follows it (made after
    // the body, it draws over it at the same order).
    engine::SpriteRenderer* back = background.Get();
    engine::SpriteRenderer* front = foreground.Get();
    if (!back || !front) return;
    front->sortingOrder = back->sortingOrder;
    front->color.a = back->color.a;  // a fading body takes its front with it
}

}  // namespace game
