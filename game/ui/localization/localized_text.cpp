/*
 * Looks `key` up through Localizator and copies the result into whichever of the two text
 * components the object has.
 */
#include "game/ui/localization/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/localization/utf8_text.h"

namespace game {

void LocalizedText::UpdateText() {
    if (key.empty()) return;
    std::string text = Localizator::GetTextValue(key);
    // After the lookup, so after a right-to-left reversal.
    if (upperCase) text = Utf8Text::ToUpper(text);
    // The two components are independent: an object with both gets the same string twice, and one
    // with neither is left alone.
    if (auto* ui = gameObject().GetComponent<engine::UIText>()) ui->text = text;
    if (auto* world = gameObject().GetComponent<engine::TextRenderer>()) world->text = text;
}

}  // namespace game
