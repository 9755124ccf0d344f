/*
 * Writes the score into its label, if the label still exists.
 */
#include "game/merge/score_ui.h"

#include <string>

#include "engine/ui/ui_text.h"

namespace game {

void ScoreUI::SetScore(std::int32_t score) {
    if (engine::UIText* label = text.Get()) label->text = std::to_string(score);
}

}  // namespace game
