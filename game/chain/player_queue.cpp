/*
 * Picks the next shooter value; only a null generator gives 2.
 */
#include "game/chain/player_queue.h"

#include "game/level/i_ball_value_getter.h"

namespace game {

std::int32_t PlayerQueue::GetBallValue() {
    return levelTarget ? levelTarget->GetShootBallValue() : 2;
}

}  // namespace game
