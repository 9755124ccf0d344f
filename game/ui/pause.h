#pragma once

#include "engine/core/component.h"

namespace game {

/// While enabled, play counts as stopped: the scene enables it under a menu over the game.
class Pause : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
