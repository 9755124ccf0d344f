/*
 * Picks a row of the reward table by the current level and reads one field from it; each lookup
 * goes through Clamped.
 */
#include "game/economy/economics_info.h"

#include <algorithm>

namespace game {

// Takes 64 bits so that callers can subtract 1 from any level without overflow.
std::int32_t EconomicsInfo::Clamped(std::int64_t index) const {
    // The table may have changed since the index was set: clamp on every read.
    std::int64_t last = static_cast<std::int64_t>(info.levels.size()) - 1;
    // std::clamp needs its upper bound at or above the lower; an empty table gives -1, raised here
    // to 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(index, 0, std::max<std::int64_t>(last, 0)));
}

void EconomicsInfo::SetCurrentLevel(std::int32_t level) {
    currentLevel = Clamped(level);
    onSetLevel.Invoke(level);
}

std::int32_t EconomicsInfo::GetReward() const {
    return info.ForLevel(Clamped(currentLevel)).Coins;
}

std::int32_t EconomicsInfo::GetPercentExpo() const {
    return info.ForLevel(Clamped(currentLevel)).ExpPercent;
}

std::int32_t EconomicsInfo::GetLevelKeyCount() const {
    return info.ForLevel(Clamped(currentLevel)).LotteryKeys;
}

bool EconomicsInfo::IsBonusLevel() const {
    return info.ForLevel(Clamped(currentLevel)).IsBonusLevel;
}

bool EconomicsInfo::GetChestForCurrentLevel() const {
    // Level 3 reads row 2; level 0 gives -1, clamped to row 0.
    return info.ForLevel(Clamped(static_cast<std::int64_t>(currentLevel) - 1)).ChestOffer;
}

bool EconomicsInfo::GetLotteryForCurrentLevel() const {
    return info.ForLevel(Clamped(static_cast<std::int64_t>(currentLevel) - 1)).Lottery;
}

}  // namespace game
