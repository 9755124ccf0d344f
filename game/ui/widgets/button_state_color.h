#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

namespace game {

/// A button look switched by its owner: writing IsEnabled colours the image and text of every
/// state that belongs to the new value and gives the image the state's picture.
class ButtonStateColor : public engine::Component {
public:
    struct State {
        bool IsActive = true;  // the value of IsEnabled this state belongs to
        engine::WeakRef<engine::Image> Image;
        engine::WeakRef<engine::UIText> Text;  // optional
        engine::Color Color = engine::Color::White();
        engine::Sprite Sprite;  // optional: the image keeps its picture without one
    };
    std::vector<State> states;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);

private:
    bool isEnabled_ = true;
};

}  // namespace game
