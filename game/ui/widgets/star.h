#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

/// One star of the rate window: a button whose colour, shown child and size follow its look.
class Star : public engine::Component {
public:
    /// The parts a look changes.
    struct ButtonElements {
        engine::WeakRef<engine::Image> Button;      // the star's button image
        engine::WeakRef<engine::GameObject> Icon;   // child: the star picture
        engine::WeakRef<engine::GameObject> Digit;  // child: the star's number
    };
    /// A look: the button colour, the one child shown and the size it springs to.
    struct State {
        engine::Color Color = engine::Color::White();
        engine::WeakRef<engine::GameObject> ActiveObject;
        float Scale = 1;
    };

    ButtonElements buttonElements;
    State baseState;      // nothing chosen yet
    State activeState;    // lit: at or below the chosen star
    State disabledState;  // unlit: above the chosen star
    /// Asks the scene to spring the button's transform to a scale.
    engine::SceneEvent<engine::Transform*, float> startScaleAnimation;
    /// The package whose store page OpenGamePage opens; the game's own when empty.
    std::string packageIdentifier;

    /// Back to full size whenever the star shows.
    void OnEnable() override;
    /// Colours the button, shows only the look's child, springs to the look's scale.
    void ApplyState(const State& state);
    /// Opens the game's store page.
    void OpenGamePage();

    const State& BaseState() const { return baseState; }
    const State& ActiveState() const { return activeState; }
    const State& DisabledState() const { return disabledState; }
};

}  // namespace game
