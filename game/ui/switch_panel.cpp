/*
 * Keeps a switch's stored state and its pictures in step. IsActive and SetIsActive choose the key
 * and handle the inversion of the muted one, so Switch, OnEnable and Refresh deal in plain on and
 * off. Apply then shows the look picked for that state.
 */
#include "game/ui/switch_panel.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

bool SwitchPanel::IsActive() {
    if (!mutedKey.empty()) {
        // A missing key reads as 0 and so as on. Here any value but 1 is on, while the own key
        // below is on at 1 alone.
        isActive = engine::Prefs::GetInt(mutedKey, 0) != 1;
    } else {
        isActive = engine::Prefs::GetInt(saveKey, 1) == 1;
    }
    return isActive;
}

void SwitchPanel::SetIsActive(bool value) {
    isActive = value;
    // The own key follows as a mirror for older readers; the muted key decides.
    if (!mutedKey.empty()) engine::Prefs::SetInt(mutedKey, value ? 0 : 1);
    if (!saveKey.empty()) engine::Prefs::SetInt(saveKey, value ? 1 : 0);
}

void SwitchPanel::Refresh() {
    Apply(IsActive() ? on : off);
}

void SwitchPanel::MoveToMutedKey(const std::string& ownKey, const std::string& mutedKey) {
    if (ownKey.empty() || mutedKey.empty() || !engine::Prefs::HasKey(ownKey)) return;
    // Makes the move a one-time step: once the muted key exists, later calls change nothing.
    if (engine::Prefs::HasKey(mutedKey)) return;
    bool wasOn = engine::Prefs::GetInt(ownKey, 1) == 1;
    engine::Prefs::SetInt(mutedKey, wasOn ? 0 : 1);
}

void SwitchPanel::OnEnable() {
    Apply(IsActive() ? on : off);
}

void SwitchPanel::Switch() {
    // Flips what is stored, not the cached `isActive`, which may be out of date if the key was
    // written elsewhere.
    bool now = !IsActive();
    SetIsActive(now);
    Apply(now ? on : off);
    // Raised last, so listeners find the new state both stored and shown.
    onTurnChange.Raise(now);
}

void SwitchPanel::Apply(const SwitchLook& look) {
    if (auto* b = button.Button.Get()) b->color = look.ButtonColor;
    if (auto* icon = button.Icon.Get()) {
        icon->color = look.IconColor;
        icon->sprite = look.IconSprite;
        // Both sides must be positive; a size with one zero side also leaves the icon as it is.
        if (look.IconSize.x > 0 && look.IconSize.y > 0) {
            if (auto* rect = icon->gameObject().GetComponent<engine::RectTransform>()) {
                rect->sizeDelta = look.IconSize;
            }
        }
    }
}

}  // namespace game
