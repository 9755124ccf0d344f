/*
 * Keeps one screen name; a get returns a copy, so later sets do not change what callers hold.
 */
#include "game/startup/screen_manager.h"

#include <utility>

namespace game {

ScreenManager::ScreenManager(std::string initialScreen)
    : currentScreen_(std::move(initialScreen)) {}

std::string ScreenManager::GetCurrentScreen() const {
    return currentScreen_;
}

void ScreenManager::SetCurrentScreen(const std::string& name) {
    currentScreen_ = name;
}

}  // namespace game
