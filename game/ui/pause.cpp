#include "game/ui/pause.h"

#include "game/level/game_manager.h"

namespace game {

void Pause::OnEnable() {
    GameManager::IsGameStopped = true;
}

void Pause::OnDisable() {
    GameManager::IsGameStopped = false;
}

}  // namespace game
