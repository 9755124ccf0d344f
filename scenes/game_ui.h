#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "game/level/ui_goals.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
class UIText;
class World;
}  // namespace engine

namespace scenes {

/// The level scene's screens and windows, laid out; the scene wires them to the session.
struct GameUi {
    /// A row of goal balls, each with its built mark.
    struct GoalRow {
        std::vector<game::UIGoals::Slot> slots;
        float spacing = 0;
    };

    // Game screen.
    engine::GameObject* hud = nullptr;
    engine::UIText* hudLevel = nullptr;
    engine::UIText* hudScore = nullptr;
    GoalRow hudGoals;
    engine::Button* pauseButton = nullptr;

    // Start screen.
    engine::GameObject* startScreen = nullptr;
    engine::CanvasGroup* startGroup = nullptr;
    engine::RectTransform* startRect = nullptr;
    engine::UIText* startLevel = nullptr;
    engine::UIText* startBest = nullptr;
    engine::Button* playButton = nullptr;

    /// One window's parts: the dimming layer, the panel, and the object shown and hidden.
    struct WindowParts {
        engine::GameObject* root = nullptr;
        engine::CanvasGroup* background = nullptr;
        engine::RectTransform* main = nullptr;
    };

    // End window (won or lost).
    WindowParts end;
    engine::UIText* endTitle = nullptr;
    engine::UIText* endScore = nullptr;
    engine::UIText* endBest = nullptr;
    engine::GameObject* endBall = nullptr;  // the preview of the built target
    engine::Image* endBallImage = nullptr;
    engine::Image* endBallGlow = nullptr;
    engine::UIText* endBallValue = nullptr;
    engine::GameObject* endGoal = nullptr;  // after a loss: the goal not reached, dimmed
    engine::Image* endGoalImage = nullptr;
    engine::Image* endGoalGlow = nullptr;
    engine::UIText* endGoalValue = nullptr;
    GoalRow endGoals;  // every goal, built or not
    engine::Button* nextButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Button* endHomeButton = nullptr;

    // Revive window.
    WindowParts revive;
    engine::Image* reviveFill = nullptr;
    engine::Button* reviveButton = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::CanvasGroup* noThanksGroup = nullptr;

    // Pause window.
    WindowParts pause;
    engine::Button* continueButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* homeButton = nullptr;
    struct SwitchParts {
        engine::GameObject* root = nullptr;
        engine::Button* button = nullptr;
        engine::Image* track = nullptr;
        engine::Image* icon = nullptr;
    };
    SwitchParts sound, music;

    // Exit window (the back key on the start screen).
    WindowParts exit;
    engine::Button* exitYes = nullptr;
    engine::Button* exitNo = nullptr;

    // The 3, 2, 1, "GO!" countdown.
    engine::GameObject* countdown = nullptr;
    engine::CanvasGroup* countGroup = nullptr;
    engine::RectTransform* countRect = nullptr;
    engine::UIText* countText = nullptr;
};

/// Lays out every screen and window of the level scene on two canvases (screens below,
/// windows above). Windows and the countdown start hidden; the start screen and HUD are shown.
GameUi BuildGameUi(engine::World& world);

/// The frame every modal window of the level scene has (a dimming layer taking every tap and
/// a panel of `panelSize`), hidden, under `parent`: for windows laid out elsewhere.
GameUi::WindowParts BuildWindowFrame(engine::World& world, const std::string& name,
                                     engine::Transform& parent, engine::Vector2 panelSize);

/// Writes `value` on a UI ball `diameter` canvas units across (nothing for 0).
void SetUiBallValue(engine::UIText* text, std::int32_t value, float diameter);

/// The splash shown once per launch over everything: a template factory.
engine::GameObject* BuildSplash(engine::World& world);

}  // namespace scenes
