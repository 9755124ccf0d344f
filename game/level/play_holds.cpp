/*
 * Keeps a process-wide list of hold names and derives from it the stop flag and the current
 * world's time scales. Each change alters the list or the play factor first and then calls Apply,
 * which works the outputs out afresh, so calling it again does no harm.
 */
#include "game/level/play_holds.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "game/level/game_manager.h"

namespace game {

namespace {

std::vector<std::string>& Holds() {
    static std::vector<std::string> holds;
    return holds;
}

float playScale = 1;

}  // namespace

void PlayHolds::Hold(const std::string& name) {
    std::vector<std::string>& holds = Holds();
    if (std::find(holds.begin(), holds.end(), name) == holds.end()) holds.push_back(name);
    Apply();
}

void PlayHolds::Release(const std::string& name) {
    std::vector<std::string>& holds = Holds();
    holds.erase(std::remove(holds.begin(), holds.end(), name), holds.end());
    Apply();
}

bool PlayHolds::IsHeld(const std::string& name) {
    const std::vector<std::string>& holds = Holds();
    return std::find(holds.begin(), holds.end(), name) != holds.end();
}

bool PlayHolds::AnyHeld() {
    return !Holds().empty();
}

const std::vector<std::string>& PlayHolds::Names() {
    return Holds();
}

void PlayHolds::ReleaseAll() {
    Holds().clear();
    playScale = 1;
    Apply();
}

void PlayHolds::SetPlayTimeScale(float scale) {
    // A negative factor becomes 0. During a hold the factor is only stored: set to 0.5 then, the
    // game time scale stays 0 and becomes 0.5 when the last hold goes.
    playScale = std::max(scale, 0.0f);
    Apply();
}

float PlayHolds::PlayTimeScale() {
    return playScale;
}

void PlayHolds::Apply() {
    bool held = AnyHeld();
    GameManager::IsGameStopped = held;
    if (engine::World* world = engine::World::CurrentOrNull()) {
        world->time().timeScale = held ? 0 : playScale;
        // Windows animate on real time while play is held, so the global tween scale stays 1:
        // game-time tweens already stop with the game time scale.
        world->Tweens().timeScale = 1;
    }
}

}  // namespace game
