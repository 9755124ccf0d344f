#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Image;
}

namespace game::ui_module {

/// A button look switched by its owner: writing IsEnabled colours every image of the states
/// that belong to the new value.
class ButtonState : public engine::Component {
public:
    struct State {
        bool IsActive = true;  // the value of IsEnabled this state belongs to
        engine::WeakRef<engine::Image> Image;
        engine::Color Color = engine::Color::White();
    };
    std::vector<State> states;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);

private:
    bool isEnabled_ = true;
};

}  // namespace game::ui_module
