#include "game/level/rewards_info.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {
const std::set<std::string> kFields = {"Coins",       "ChestOffer", "SkinOffer", "Lottery",
                                       "LotteryKeys", "ExpPercent", "RateOffer", "IsBonusLevel"};
}

RewardsInfo RewardsInfo::Read() {
    return Parse(kFile, engine::Assets::ReadJson(kFile));
}

RewardsInfo RewardsInfo::Parse(const std::string& file, const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    RewardsInfo info;
    std::vector<engine::JsonReader> entries = root.Array("levels");
    if (entries.empty()) root.Fail("levels", "expected at least one level's rewards");
    for (const engine::JsonReader& e : entries) {
        if (!e.Value().is_object()) e.Fail("", "expected an object");
        for (const auto& [key, value] : e.Value().items()) {
            if (!kFields.count(key)) e.Fail(key, "unknown field");
        }
        LevelRewardInfo r;
        r.Coins = e.Int("Coins");
        r.ChestOffer = e.Bool("ChestOffer");
        r.SkinOffer = e.Bool("SkinOffer");
        r.Lottery = e.Bool("Lottery");
        r.LotteryKeys = e.Int("LotteryKeys");
        r.ExpPercent = e.Int("ExpPercent");
        r.RateOffer = e.Bool("RateOffer");
        r.IsBonusLevel = e.Bool("IsBonusLevel");
        if (r.Coins < 0) e.Fail("Coins", "expected a count of at least 0");
        if (r.LotteryKeys < 0) e.Fail("LotteryKeys", "expected a count of at least 0");
        if (r.ExpPercent < 0) e.Fail("ExpPercent", "expected a percentage of at least 0");
        info.levels.push_back(r);
    }
    return info;
}

const LevelRewardInfo& RewardsInfo::ForLevel(std::int32_t index) const {
    static const LevelRewardInfo nothing;  // a table built in code may be empty
    if (levels.empty()) return nothing;
    auto last = static_cast<std::int32_t>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace game
