#pragma once

#include "engine/core/component.h"

namespace game {

/// The short countdown that hands control back to the player after a revive. Its class-wide
/// pause flag is here already because the session manager's pause operations write it; the
/// countdown itself arrives with the revive.
class PlayerConnectionWindow : public engine::Component {
public:
    /// Set while the session is paused from outside the countdown.
    static bool IsOutsideStop;
};

}  // namespace game
