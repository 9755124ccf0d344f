#pragma once

#include "engine/core/object.h"
#include "game/ui/window.h"

namespace engine {
class UIText;
}

namespace game {

/// The window at the end of a level: the score just played and the best score.
class WindowEnd : public Window {
public:
    engine::WeakRef<engine::UIText> Score;
    engine::WeakRef<engine::UIText> BestScore;

    /// Fills both texts each time the window is shown.
    void OnEnable() override;
    /// Loads the active scene again from its start.
    void Reload();
};

}  // namespace game
