#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// While enabled, play counts as stopped: the scene enables it under a screen over the game
/// (the start screen). It holds play under `holdName`, or its object's name when that is empty.
class Pause : public engine::Component {
public:
    std::string holdName;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Name() const;
};

}  // namespace game
