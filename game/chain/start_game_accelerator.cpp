#include "game/chain/start_game_accelerator.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

engine::WeakRef<StartGameAccelerator> StartGameAccelerator::instance;

// Written as "not below" so that a NaN lands on the bound instead of slipping through.
void StartGameAccelerator::SetAccelerateSpeed(float value) {
    accelerateSpeed_ = value >= 1.0f ? value : 1.0f;
}

void StartGameAccelerator::SetHoldSpeed(float value) {
    holdSpeed_ = value >= 0.2f ? std::min(value, 2.0f) : 0.2f;
}

float StartGameAccelerator::SpeedFactor() {
    StartGameAccelerator* a = instance.Get();
    return a ? a->HoldSpeed() * a->AccelerateSpeed() : 1.0f;
}

void StartGameAccelerator::Awake() {
    instance.Reset(this);
    SetAccelerateSpeed(12);
    SetHoldSpeed(0.5f);
}

// Runs whether or not play is stopped: the burst is a matter of frame time only.
void StartGameAccelerator::Update() {
    SetAccelerateSpeed(AccelerateSpeed() - kDecayPerSecond * engine::Time::deltaTime());
}

}  // namespace game
