#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class Window;

/// The device back key, checked after the frame's updates: it waits while a hold it must not
/// cut short is held (the splash, the start screen's fade), closes an open window that back
/// dismisses (the pause window: back resumes, as on every phone), leaves a screen that needs a
/// fresh scene, quits from the exit window, and otherwise opens the settings window during
/// play or the exit window elsewhere.
class HardwareBack : public engine::Component {
public:
    /// The scene that a back press from a reloading screen loads.
    static constexpr const char* kGameScene = "Game";

    engine::WeakRef<Window> exitWindow;
    engine::WeakRef<Window> settingsWindow;
    /// Active while play is on screen.
    engine::WeakRef<engine::GameObject> gameScreen;
    /// Screens that leave by loading the game scene anew.
    std::vector<engine::WeakRef<engine::GameObject>> reloadSceneForObjects;
    /// Windows that back closes while open, the last listed first.
    std::vector<engine::WeakRef<Window>> closeOnBack;
    /// Holds during which back does nothing.
    std::vector<std::string> ignoreWhileHeld;

    void LateUpdate() override;
    /// Quits the application.
    void Exit();
};

}  // namespace game
