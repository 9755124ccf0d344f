#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

/// The level object: the level's targets, its value generation and its completion.
class LevelTarget : public engine::Component {
public:
    /// The level counts shots instead of targets.
    bool IsBonusLevel = false;
    std::int32_t BonusLevelShotCount = 0;

    /// Ends the level as won.
    void Complete();
};

}  // namespace game
