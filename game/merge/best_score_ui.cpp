/*
 * Builds the text once per enable from the localized caption and the score, without following a
 * score that changes meanwhile.
 */
#include "game/merge/best_score_ui.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "game/level/game_manager.h"
#include "game/ui/localization/localizator.h"

namespace game {

void BestScoreUI::OnEnable() {
    engine::UIText* label = text.Get();
    if (!label) return;
    label->text =
        Localizator::GetTextValue("BestScore") + " " + std::to_string(GameManager::BestScore());
}

}  // namespace game
