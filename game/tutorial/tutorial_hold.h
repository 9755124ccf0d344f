#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// A tutorial's own hold on play (PlayHolds): taken while a frame waits for the player, and
/// given back when the frame ends or the tutorial goes with its scene.
class TutorialHold : public engine::Component {
public:
    std::string holdName = "Tutorial";

    void Take();
    /// Gives back this hold only; nothing when it is not taken.
    void Give();
    bool IsTaken() const { return taken_; }

    void OnDestroy() override { Give(); }

private:
    bool taken_ = false;
};

}  // namespace game
