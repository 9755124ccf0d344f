/*
 * Polls the watched button and recolours the parts when its interactability flips. `isSwitched`
 * remembers which look is showing, so Update stays idle between flips. Start sets that flag and
 * paints once without comparing, which gives Update a true state to compare with.
 */
#include "game/ui/widgets/button_state.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"

namespace game {

void ButtonState::Start() {
    // The first frame shows the right look whatever the scene painted.
    engine::Button* b = watched.Get();
    if (!b) return;
    isSwitched = !b->IsInteractable();
    ApplyLook(isSwitched ? off : on);
}

void ButtonState::Update() {
    engine::Button* b = watched.Get();
    if (!b) return;
    bool interactable = b->IsInteractable();
    if (interactable && isSwitched) {
        isSwitched = false;
        ApplyLook(on);
    } else if (!interactable && !isSwitched) {
        isSwitched = true;
        ApplyLook(off);
    }
}

void ButtonState::ApplyLook(const Look& look) {
    // Each part is optional; a missing one is skipped.
    if (engine::Image* i = button.Button.Get()) i->color = look.Button;
    if (engine::Image* i = button.Icon.Get()) i->color = look.Icon;
    if (engine::UIText* t = button.Text.Get()) t->color = look.Icon;
}

}  // namespace game
