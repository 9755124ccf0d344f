/*
 * Switches the end screen between a free-item layout and the layout set in the scene, depending on
 * one stored flag. Awake has to run before OnEnable, which overwrites the active states that Awake
 * saves.
 */
#include "game/economy/first_skin.h"

#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

namespace {
void Show(const engine::WeakRef<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void FirstSkin::Awake() {
    sceneShows_[0] = AdsBtn && AdsBtn->activeSelf();
    sceneShows_[1] = noAdsBtn && noAdsBtn->activeSelf();
    sceneShows_[2] = noThanksText && noThanksText->activeSelf();
}

void FirstSkin::OnEnable() {
    bool used = engine::Prefs::GetInt(PrefsKeys::FirstSkinFirstTime) != 0;
    Show(AdsBtn, used && sceneShows_[0]);
    // Shown for the free offer whatever the scene says; afterwards the scene's own setting
    // decides.
    Show(noAdsBtn, !used || sceneShows_[1]);
    Show(noThanksText, used && sceneShows_[2]);
}

void FirstSkin::Action() {
    engine::Prefs::Set(PrefsKeys::FirstSkinFirstTime, 1);
}

}  // namespace game
