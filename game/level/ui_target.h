#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

namespace game {

class GameConfig;
class LevelTarget;

/// The level's first target, shown when it starts: the level number, the target value and
/// the target ball's colours. While `test` is set it also shows a debug button that
/// completes the level.
class UITarget : public engine::Component {
public:
    engine::WeakRef<LevelTarget> target;
    const GameConfig* config = nullptr;
    engine::WeakRef<engine::UIText> level;
    engine::WeakRef<engine::UIText> ballValue;
    engine::WeakRef<engine::Image> ballImage;
    bool test = false;  // debug: shows the complete-level button

    /// Label of the debug button.
    static constexpr const char* kTestButtonLabel = "Пройти уровень";

    /// The debug button's object, once `test` has asked for it.
    engine::GameObject* TestButton() const { return testButton_.Get(); }

    void Start() override;
    void Update() override;

private:
    /// Follows `test`: builds the button the first time it is needed.
    void SyncTestButton();
    engine::GameObject* BuildTestButton();

    engine::WeakRef<engine::GameObject> testButton_;
};

}  // namespace game
