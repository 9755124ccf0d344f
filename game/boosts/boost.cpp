/*
 * Picks the chain owner a boost acts on, preferring its own reference to the global instance.
 */
#include "game/boosts/boost.h"

#include "game/chain/balls_movement_and_generator.h"

namespace game {

BallsMovementAndGenerator* Boost::Generator() const {
    if (BallsMovementAndGenerator* g = generator.Get()) return g;
    return BallsMovementAndGenerator::instance.Get();
}

}  // namespace game
