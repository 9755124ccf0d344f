/*
 * Runs the subclass's check on every report; the value is dropped here, so overrides store it
 * first.
 */
#include "game/chain/end_condition.h"

namespace game {

void EndCondition::SetFloatValue(float) {
    CheckGameEnd();
}
void EndCondition::SetIntValue(std::int32_t) {
    CheckGameEnd();
}

void EndCondition::OnConditionEnd() {
    if (enabled()) onCallGameEnd.Raise();
}

}  // namespace game
