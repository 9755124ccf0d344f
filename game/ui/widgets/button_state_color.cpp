/*
 * Applies the colours and pictures of the states whose IsActive equals the new value.
 */
#include "game/ui/widgets/button_state_color.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"

namespace game {

void ButtonStateColor::SetIsEnabled(bool value) {
    isEnabled_ = value;
    for (const State& s : states) {
        // Several states may match, so one switch can restyle several images and texts.
        if (s.IsActive != value) continue;
        engine::Image* image = s.Image.Get();
        if (image) image->color = s.Color;
        if (engine::UIText* text = s.Text.Get()) text->color = s.Color;
        if (image && s.Sprite) image->sprite = s.Sprite;
    }
}

}  // namespace game
