/*
 * Writes the price into the label, doing nothing when the label is absent.
 */
#include "game/skins/set_cost.h"

#include <string>

#include "engine/ui/ui_text.h"

namespace game {

void SetCost::SetCostValue(std::int32_t value) {
    if (engine::UIText* text = cost.Get()) text->text = std::to_string(value);
}

}  // namespace game
