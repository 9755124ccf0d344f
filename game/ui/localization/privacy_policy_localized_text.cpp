/*
 * Fills the object's UI text from the built-in privacy table once, at start; without a key or a UI
 * text it does nothing.
 */
#include "game/ui/localization/privacy_policy_localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/privacy_policy_localizator.h"
#include "game/ui/localization/utf8_text.h"

namespace game {

void PrivacyPolicyLocalizedText::Start() {
    if (key.empty()) return;
    auto* text = gameObject().GetComponent<engine::UIText>();
    if (!text) return;
    text->text = PrivacyPolicyLocalizator::GetTextValue(key);
    if (ToUpper) text->text = Utf8Text::ToUpper(text->text);
}

}  // namespace game
