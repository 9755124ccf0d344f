/*
 * Handles the first entry through one stored flag: while it is 0, Start hides the start screen and
 * accepting the policy sets the flag and presses Play.
 */
#include "game/privacy/first_enter.h"

#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/prefs_keys.h"

namespace game {

void FirstEnter::Start() {
    if (engine::Prefs::GetInt(PrefsKeys::FirstEnterSaveKey) != 0) return;
    if (auto* group = startScreen.Get()) group->alpha = 0;
}

void FirstEnter::ActionAfterApplyPolicy() {
    if (engine::Prefs::GetInt(PrefsKeys::FirstEnterSaveKey) != 0) return;
    // Stored before the click is raised, so a second call, even from a click listener, returns at
    // the check above.
    engine::Prefs::Set(PrefsKeys::FirstEnterSaveKey, 1);
    if (auto* play = playBtn.Get()) play->onClick.Raise();
}

}  // namespace game
