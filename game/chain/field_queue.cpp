/*
 * Takes field ball values from the level target, or 2 without one.
 */
#include "game/chain/field_queue.h"

#include "game/level/i_ball_value_getter.h"

namespace game {

std::int32_t FieldQueue::GetBallValue() {
    return levelTarget ? levelTarget->GetFieldBallValue() : 2;
}

}  // namespace game
