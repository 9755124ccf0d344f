/*
 * Reads and writes the unlock flag by itemId, so copies of an Item share one state.
 */
#include "game/skins/item.h"

#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

bool Item::IsUnlocked() const {
    return engine::Prefs::GetBool(PrefsKeys::SkinItem(itemId));
}

void Item::SetUnlocked(bool value) const {
    engine::Prefs::Set(PrefsKeys::SkinItem(itemId), value);
}

}  // namespace game
