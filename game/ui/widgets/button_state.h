#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace game {

/// Gives a button the `on` look while it can be pressed and the `off` look while it cannot,
/// checked every frame and applied only when that changes.
class ButtonState : public engine::Component {
public:
    /// The parts a look colours.
    struct Parts {
        engine::WeakRef<engine::Image> Button;
        engine::WeakRef<engine::Image> Icon;
        engine::WeakRef<engine::UIText> Text;
    };
    /// A look: the button's colour, and the colour of its icon and text.
    struct Look {
        engine::Color Button = engine::Color::White();
        engine::Color Icon = engine::Color::White();
    };

    Parts button;
    Look on;
    Look off;
    /// The button whose interactability is watched.
    engine::WeakRef<engine::Button> watched;
    bool isSwitched = false;  // the `off` look is showing

    void Start() override;
    void Update() override;
    /// Colours the parts with `look`.
    void ApplyLook(const Look& look);
};

}  // namespace game
