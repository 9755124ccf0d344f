/*
 * Turns the rewards JSON into a list of entries and looks them up by level index. Parse is strict:
 * unknown keys, an empty list and entries that are not objects are errors. ForLevel is lenient and
 * gives an answer for any index, so callers need no range check.
 */
#include "game/level/rewards_info.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {
// Keep this in step with the reads in Parse: a field read there but not listed here is rejected as
// unknown, and one listed but not read would be silently ignored.
const std::set<std::string> kFields = {"Coins",       "ChestOffer", "SkinOffer", "Lottery",
                                       "LotteryKeys", "ExpPercent", "RateOffer", "IsBonusLevel"};

// The counts an entry may give; the coins and keys are added to the player's savings.
constexpr engine::NumberRange kCoins = {0, 1000000, "coins paid for the level"};
constexpr engine::NumberRange kLotteryKeys = {0, 100, "lottery keys given at the level's end"};
constexpr engine::NumberRange kExpPercent = {0, 100, "percent of progress the level earns"};
}  // namespace

RewardsInfo RewardsInfo::Read() {
    return Parse(kFile, engine::Assets::ReadJson(kFile));
}

RewardsInfo RewardsInfo::Parse(const std::string& file, const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    for (const auto& [key, value] : json.items()) {
        if (key != "levels") root.Fail(key, "unknown field (known: levels)");
    }
    RewardsInfo info;
    std::vector<engine::JsonReader> entries = root.Array("levels");
    if (entries.empty()) root.Fail("levels", "expected at least one level's rewards");
    for (const engine::JsonReader& e : entries) {
        // Must come before the key check: items() on an array yields its indices as keys, so the
        // error would speak of an unknown field "0".
        if (!e.Value().is_object()) e.Fail("", "expected an object");
        for (const auto& [key, value] : e.Value().items()) {
            if (!kFields.count(key)) e.Fail(key, "unknown field");
        }
        LevelRewardInfo r;
        r.Coins = e.Int("Coins", kCoins);
        r.ChestOffer = e.Bool("ChestOffer");
        r.SkinOffer = e.Bool("SkinOffer");
        r.Lottery = e.Bool("Lottery");
        r.LotteryKeys = e.Int("LotteryKeys", kLotteryKeys);
        r.ExpPercent = e.Int("ExpPercent", kExpPercent);
        r.RateOffer = e.Bool("RateOffer");
        r.IsBonusLevel = e.Bool("IsBonusLevel");
        info.levels.push_back(r);
    }
    return info;
}

const LevelRewardInfo& RewardsInfo::ForLevel(std::int32_t index) const {
    static const LevelRewardInfo nothing;  // a table built in code may be empty
    // Returns before the clamp, because an empty list would make last -1 and std::clamp requires a
    // lower bound no greater than the upper.
    if (levels.empty()) return nothing;
    auto last = static_cast<std::int32_t>(levels.size()) - 1;
    // With 3 entries, index -1 gives the first and index 7 the third. The reference points into
    // levels, so it lasts only until that vector changes.
    return levels[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace game
