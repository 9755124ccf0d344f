/*
 * Rewrites the UI text in place; text assigned while the component is already enabled keeps its
 * case until the next enable.
 */
#include "game/ui/localization/upper_case.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/utf8_text.h"

namespace game {

void UpperCase::OnEnable() {
    if (auto* text = gameObject().GetComponent<engine::UIText>()) {
        text->text = Utf8Text::ToUpper(text->text);
    }
}

}  // namespace game
