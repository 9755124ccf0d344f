#pragma once

#include <cstdint>

namespace game {

/// What one level pays and offers at its end.
struct LevelRewardInfo {
    std::int32_t Coins = 0;  // coins for the level
    bool ChestOffer = false;
    bool SkinOffer = false;
    bool Lottery = false;
    std::int32_t LotteryKeys = 0;
    std::int32_t ExpPercent = 0;  // percent of progress earned
    bool RateOffer = false;
    bool IsBonusLevel = false;  // the level is played for coins with a shot count
};

}  // namespace game
