/*
 * Keeps the latest progress and, once it reaches 1, signals the end and resets to 0.
 */
#include "game/chain/last_ball_reached_end.h"

namespace game {

void LastBallReachedEnd::SetFloatValue(float val) {
    progress = val;
    EndCondition::SetFloatValue(val);
}

void LastBallReachedEnd::CheckGameEnd() {
    if (progress >= 1) {
        OnConditionEnd();
        progress = 0;
    }
}

}  // namespace game
