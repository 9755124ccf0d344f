#include "game/chain/balls_movement_and_generator.h"

namespace game {

engine::WeakRef<BallsMovementAndGenerator> BallsMovementAndGenerator::instance;

engine::Notification<>* BallsMovementAndGenerator::OnBallSpawned() {
    BallsMovementAndGenerator* owner = instance.Get();
    return owner ? &owner->onBallSpawned : nullptr;
}

void BallsMovementAndGenerator::Awake() { instance.Reset(this); }

}  // namespace game
