#pragma once

#include <cstdint>

namespace game {

/// The bonus-level logic the level target drives: a level played for coins with a fixed
/// number of shots.
class IBonusLogic {
public:
    virtual ~IBonusLogic() = default;
    /// Shots a bonus level starts with.
    virtual std::int32_t GetShotCount() = 0;
    /// The shots left changed.
    virtual void SetCurrentShotCount(std::int32_t shotsCount) = 0;
    /// This level is a bonus level.
    virtual void SetBonusLevel() = 0;
    /// Adds to the coin pot.
    virtual void CollectScore(std::int32_t score) = 0;
    /// The bonus level is over.
    virtual void Complete() = 0;
};

}  // namespace game
