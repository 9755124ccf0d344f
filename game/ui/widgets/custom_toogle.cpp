/*
 * Keeps a toggle's state in the preferences store rather than in a member, and raises an event on
 * each write. Click and Check both go through SetIsEnabled.
 */
#include "game/ui/widgets/custom_toogle.h"

#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

bool CustomToogle::IsEnabled() const {
    return engine::Prefs::GetBool(PrefsKeys::CustomToogle(prefKey));
}

void CustomToogle::SetIsEnabled(bool value) {
    engine::Prefs::Set(PrefsKeys::CustomToogle(prefKey), value);
    if (value) {
        OnEnableEvent.Raise();
    } else {
        OnDisableEvent.Raise();
    }
}

void CustomToogle::Click() {
    SetIsEnabled(!IsEnabled());
}

void CustomToogle::Check() {
    SetIsEnabled(IsEnabled());
}

}  // namespace game
