/*
 * Stores the new value and colours the images of the states that match it.
 */
#include "game/ui/widgets/ui_module/button_state.h"

#include "engine/ui/image.h"

namespace game::ui_module {

void ButtonState::SetIsEnabled(bool value) {
    isEnabled_ = value;
    for (const State& s : states) {
        // An image listed only under the other value keeps its present colour.
        if (s.IsActive != value) continue;
        if (engine::Image* image = s.Image.Get()) image->color = s.Color;
    }
}

}  // namespace game::ui_module
