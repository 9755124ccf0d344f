/*
 * Picks one of two sprites by device language, once at start; a later change of language is not
 * followed.
 */
#include "game/ui/localization/localized_image.h"

#include "engine/core/game_object.h"
#include "engine/platform/system_language.h"
#include "engine/ui/image.h"

namespace game {

void LocalizedImage::Start() {
    engine::Image* target = image ? image.Get() : gameObject().GetComponent<engine::Image>();
    if (!target) return;
    target->sprite = engine::SystemLanguage::Get() == "Russian" ? ImageRU : ImageENG;
}

}  // namespace game
