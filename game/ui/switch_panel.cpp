#include "game/ui/switch_panel.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

bool SwitchPanel::IsActive() {
    isActive = engine::Prefs::GetInt(saveKey, 1) == 1;
    return isActive;
}

void SwitchPanel::SetIsActive(bool value) {
    isActive = value;
    engine::Prefs::SetInt(saveKey, value ? 1 : 0);
}

void SwitchPanel::OnEnable() {
    Apply(IsActive() ? on : off);
}

void SwitchPanel::Switch() {
    bool now = !IsActive();
    SetIsActive(now);
    Apply(now ? on : off);
    onTurnChange.Raise(now);
}

void SwitchPanel::Apply(const SwitchLook& look) {
    if (auto* b = button.Button.Get()) b->color = look.ButtonColor;
    if (auto* icon = button.Icon.Get()) {
        icon->color = look.IconColor;
        icon->sprite = look.IconSprite;
        if (look.IconSize.x > 0 && look.IconSize.y > 0) {
            if (auto* rect = icon->gameObject().GetComponent<engine::RectTransform>()) {
                rect->sizeDelta = look.IconSize;
            }
        }
    }
}

}  // namespace game
