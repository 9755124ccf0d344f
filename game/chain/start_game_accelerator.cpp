#include "game/chain/start_game_accelerator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/level/game_manager.h"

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
    StartBurst();
    SetHoldSpeed(0.5f);
}

void StartGameAccelerator::Start() {
    GameManager::OnStart.Connect(this, &StartGameAccelerator::StartBurst);
}

void StartGameAccelerator::StartBurst() {
    SetAccelerateSpeed(kBurst);
}

void StartGameAccelerator::Update() {
    // Held play (the start screen, a window) keeps the burst for when the chain moves.
    if (GameManager::IsGameStopped) return;
    SetAccelerateSpeed(AccelerateSpeed() - kDecayPerSecond * engine::Time::deltaTime());
}

}  // namespace game
