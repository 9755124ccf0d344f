#pragma once

#include <cstdint>

#include "game/chain/balls_container.h"
#include "game/chain/i_get_player_ball.h"

namespace game {

class IBallValueGetter;

/// The look-ahead queue of the balls loaded into the shooter.
class PlayerQueue : public BallsContainer, public IGetPlayerBall {
public:
    IBallValueGetter* levelTarget = nullptr;  // the level's value generator

    std::int32_t Grab() override { return BallsContainer::Grab(); }

    /// The level's next shooter value; 2 while no generator is wired.
    std::int32_t GetBallValue() override;
};

}  // namespace game
