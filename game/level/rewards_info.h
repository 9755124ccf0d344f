#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/level_reward_info.h"

namespace game {

/// The per-level rewards, read from assets/rewards.json:
///
///     {"levels": [{"Coins": 25, "ChestOffer": false, "SkinOffer": false, "Lottery": false,
///                  "LotteryKeys": 0, "ExpPercent": 20, "RateOffer": false,
///                  "IsBonusLevel": false}, ...]}
///
/// Every field of an entry is required, so a typo is an error, not a silent default. Coins lie
/// in 0..1000000, LotteryKeys in 0..100 and ExpPercent in 0..100. An empty
/// list is an error naming the file; a list shorter than the levels serves its last entry to
/// every later level.
class RewardsInfo {
public:
    static constexpr const char* kFile = "rewards.json";

    std::vector<LevelRewardInfo> levels;

    /// Reads assets/rewards.json. Throws engine::AssetError naming the file and the field.
    static RewardsInfo Read();
    /// Reads parsed JSON; `file` is the name errors give.
    static RewardsInfo Parse(const std::string& file, const nlohmann::json& json);
    /// The entry for a 0-based level index, clamped into the list (all zero when empty).
    const LevelRewardInfo& ForLevel(std::int32_t index) const;
};

}  // namespace game
