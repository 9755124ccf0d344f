#include "game/level/game_manager.h"

#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

bool GameManager::IsGameStopped = false;
std::int32_t GameManager::score = 0;
std::int32_t GameManager::bestScore = 0;

engine::Notification<> GameManager::OnWin;
engine::Notification<> GameManager::OnLose;
engine::Notification<> GameManager::OnStart;
engine::Notification<> GameManager::OnPause;
engine::Notification<std::int32_t> GameManager::OnScoreGetEvent;
engine::Notification<std::int32_t> GameManager::OnNewBallValueGet;
engine::Notification<std::int32_t> GameManager::OnGameLose;
engine::Notification<std::int32_t, std::int32_t> GameManager::OnGameLoseScore;

std::int32_t GameManager::Score() {
    return score;
}

void GameManager::SetScore(std::int32_t value) {
    if (IsGameStopped)
        return;
    score = value;
    if (BestScore() < value)
        SetBestScore(value);
}

std::int32_t GameManager::BestScore() {
    bestScore = engine::Prefs::GetInt(PrefsKeys::BestScore, 0);
    return bestScore;
}

void GameManager::SetBestScore(std::int32_t value) {
    if (IsGameStopped)
        return;
    bestScore = value;
    engine::Prefs::SetInt(PrefsKeys::BestScore, value);
}

}  // namespace game
