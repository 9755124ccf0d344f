/*
 * Parses arbitrary text as the reward list and looks up levels in whatever was accepted.
 */
#include "game/level/rewards_info.h"

#include "tests/fuzz/fuzz_support.h"

// rewards.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ParseThen(fuzz::Text(data, size), game::RewardsInfo::kFile, [](const auto& json) {
        game::RewardsInfo info = game::RewardsInfo::Parse(game::RewardsInfo::kFile, json);
        fuzz::Require(!info.levels.empty(), "one entry at least");
        // Levels below, at and far beyond a short list must still give a usable entry, so ForLevel
        // has to cope with each index.
        for (std::int32_t level : {-1, 0, 1, 1000000}) {
            const game::LevelRewardInfo& r = info.ForLevel(level);
            fuzz::Require(
                r.Coins >= 0 && r.LotteryKeys >= 0 && r.ExpPercent >= 0 && r.ExpPercent <= 100,
                "counts within range");
        }
    });
    return 0;
}
