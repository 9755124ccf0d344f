#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/window.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace game {

/// The bonus window (the pot won, with its ×5 offer) and the bonus level's in-game counters.
class BonusUI : public Window {
public:
    /// Hidden while a bonus level plays (the ordinary level's panel), shown otherwise.
    engine::WeakRef<engine::GameObject> gameBonusPanel;
    engine::WeakRef<engine::UIText> gameBonusCoins;  // the pot, in play
    engine::WeakRef<engine::UIText> endBonusCoins;   // the pot, in the window
    engine::WeakRef<engine::UIText> shotsCount;
    /// Texts that read "Bonus level" in the player's language.
    std::vector<engine::WeakRef<engine::UIText>> levelTexts;

    /// Writes the pot to both coin texts.
    void SetCoins(std::int32_t coins);
    void SetShotsCount(std::int32_t shotsCount);
    /// Every text of `levelTexts` reads the localised "Gameplay.Bonus Level".
    void SetBonusTexts();
    /// Hides `gameBonusPanel`.
    void ShowCoinsCounter();
    /// Shows `gameBonusPanel`.
    void HideCoinsCounter();
};

}  // namespace game
