#pragma once

#include <string>

#include "game/startup/i_current_screen.h"

namespace game {

/// The current-screen holder: one name, replaced by every set.
class ScreenManager : public ICurrentScreen {
public:
    /// The registration starts it with "splash".
    explicit ScreenManager(std::string initialScreen);

    std::string GetCurrentScreen() const override;
    void SetCurrentScreen(const std::string& name) override;

private:
    std::string currentScreen_;
};

}  // namespace game
