#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "game/ui/window.h"

namespace engine {
class UIText;
}

namespace game {

/// The window at the end of a level: the score just played and the best score.
class WindowEnd : public Window {
public:
    /// The localised captions of the two lines.
    static constexpr const char* kScoreKey = "WindowEnd.Score";
    static constexpr const char* kBestScoreKey = "BestScore";

    engine::WeakRef<engine::UIText> Score;
    engine::WeakRef<engine::UIText> BestScore;

    /// "<caption> <value>" in the active language.
    static std::string ScoreLine(const char* key, std::int32_t value);

    /// Fills both texts each time the window is shown.
    void OnEnable() override;
    /// Loads the active scene again from its start.
    void Reload();
};

}  // namespace game
