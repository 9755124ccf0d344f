#include "game/ui/localization/localization_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/system_language.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/localization/localized_text.h"

namespace game {

void LocalizationManager::Awake() {
    // Load first, so that a later first lookup cannot pick the device language over this one.
    Localizator::InitilizeDictionary();
    Localizator::activeLanguage = engine::SystemLanguage::Get() == "Russian" ? "ru" : "en";
    for (LocalizedText* text : gameObject().world().FindObjectsOfType<LocalizedText>()) {
        text->UpdateText();
    }
}

}  // namespace game
