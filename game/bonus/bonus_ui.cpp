/*
 * Writes the bonus figures and captions into the window's texts and switches the in-game panel.
 * Each target is looked up at every call and skipped when its reference is empty, so a window with
 * only some of them set still works.
 */
#include "game/bonus/bonus_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/localizator.h"

namespace game {

void BonusUI::SetCoins(std::int32_t coins) {
    std::string text = std::to_string(coins);
    if (engine::UIText* t = gameBonusCoins.Get()) t->text = text;
    if (engine::UIText* t = endBonusCoins.Get()) t->text = text;
}

void BonusUI::SetShotsCount(std::int32_t shots) {
    if (engine::UIText* t = shotsCount.Get()) t->text = std::to_string(shots);
}

void BonusUI::SetBonusTexts() {
    // Fetched once per call and shared by the whole list.
    std::string text = Localizator::GetTextValue("Gameplay.Bonus Level");
    for (auto& ref : levelTexts) {
        if (engine::UIText* t = ref.Get()) t->text = text;
    }
}

void BonusUI::ShowCoinsCounter() {
    if (engine::GameObject* panel = gameBonusPanel.Get()) panel->SetActive(false);
}

void BonusUI::HideCoinsCounter() {
    if (engine::GameObject* panel = gameBonusPanel.Get()) panel->SetActive(true);
}

}  // namespace game
