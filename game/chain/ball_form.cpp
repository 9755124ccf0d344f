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

}  // namespace game
