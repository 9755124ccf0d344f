#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/level/rewards_info.h"

namespace game {

/// The rewards of the level being played, looked up in the per-level reward table. Levels past
/// the table reuse its last entry, a negative index its first.
class EconomicsInfo : public engine::Component {
public:
    RewardsInfo info;
    /// The level the rewards are read for, kept inside the table.
    std::int32_t currentLevel = 0;
    /// Raised by SetCurrentLevel with the level as given (not clamped).
    engine::SceneEvent<std::int32_t> onSetLevel;

    /// Picks the level whose rewards are read (the level's start event brings it).
    void SetCurrentLevel(std::int32_t level);
    std::int32_t GetLevel() const { return currentLevel; }
    /// Coins for winning the level.
    std::int32_t GetReward() const;
    /// Experience for winning the level.
    std::int32_t GetPercentExpo() const;
    std::int32_t GetLevelKeyCount() const;
    bool IsBonusLevel() const;
    /// The chest offer of the level before (the one just won once the counter has moved on).
    bool GetChestForCurrentLevel() const;
    /// The lottery of the level before, like GetChestForCurrentLevel.
    bool GetLotteryForCurrentLevel() const;

private:
    std::int32_t Clamped(std::int64_t index) const;
};

}  // namespace game
