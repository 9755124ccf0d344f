#include "game/chain/ball_form_manager.h"

namespace game {

engine::WeakRef<BallFormManager> BallFormManager::instance;

void BallFormManager::Awake() {
    instance.Reset(this);
}

}  // namespace game
