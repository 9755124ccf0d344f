#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UIText;
}  // namespace engine

namespace game {

class GameConfig;
class LevelTarget;

/// Every goal of the level in a row, each showing whether it has been built: a built goal
/// wears its check mark, one still to build is dimmed. The row follows the level as it is
/// played, and centres the goals it shows.
class UIGoals : public engine::Component {
public:
    /// One goal ball laid out by the scene.
    struct Slot {
        engine::WeakRef<engine::RectTransform> root;
        engine::WeakRef<engine::Image> ball;
        engine::WeakRef<engine::Image> glow;  // may be empty
        engine::WeakRef<engine::UIText> value;
        engine::WeakRef<engine::GameObject> check;   // shown once built
        engine::WeakRef<engine::CanvasGroup> group;  // dims a goal still to build
    };

    engine::WeakRef<LevelTarget> target;
    const GameConfig* config = nullptr;
    std::vector<Slot> slots;
    /// Centre-to-centre distance of neighbouring goals, in canvas units.
    float spacing = 110;
    /// Opacity of a goal still to build.
    float unbuiltAlpha = 0.55f;
    /// Shows nothing for a level of one goal (a window whose big ball already shows it).
    bool hideSingleGoal = false;

    /// Shows the goals as they stand now.
    void Refresh();
    /// How many goals are shown (the level's, up to the number of slots).
    std::int32_t ShownCount() const { return shown_; }

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<std::int32_t> shownTargets_;
    std::vector<bool> shownBuilt_;
    std::int32_t shown_ = 0;
};

}  // namespace game
