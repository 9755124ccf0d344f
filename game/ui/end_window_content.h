#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

namespace game {

class GameConfig;
class LevelTarget;
class LocalizedText;
class UIGoals;
class Window;

/// What the end window shows for the level just played, then opens it: won, the title, the
/// built target ball and Next; lost, the title, the first goal not reached (dimmed) and Try
/// again. Both show every goal with its state.
class EndWindowContent : public engine::Component {
public:
    static constexpr const char* kWonKey = "WindowEnd.Complete";
    static constexpr const char* kLostKey = "WindowEnd.Failed";

    engine::WeakRef<Window> window;
    engine::WeakRef<LevelTarget> target;
    const GameConfig* config = nullptr;
    engine::WeakRef<LocalizedText> title;
    engine::Color wonTitleColor = engine::Color::White();
    engine::Color lostTitleColor = engine::Color::White();
    engine::WeakRef<engine::GameObject> resultBall;  // shown after a win
    engine::WeakRef<engine::GameObject> missedGoal;  // shown after a loss
    engine::WeakRef<engine::Image> missedImage;
    engine::WeakRef<engine::Image> missedGlow;
    engine::WeakRef<engine::UIText> missedValue;
    engine::WeakRef<UIGoals> goals;
    engine::WeakRef<engine::GameObject> nextButton;
    engine::WeakRef<engine::GameObject> retryButton;

    /// Fills the window for a win or a loss and opens it.
    void Show(bool won);
    /// The first goal of the level not built, or 0 when every goal was built.
    std::int32_t MissedGoal() const;
};

}  // namespace game
