#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/level/level_list.h"
#include "game/level/rewards_info.h"

namespace game {
namespace {

TEST(RewardsInfoTest, ShippedTableCoversEveryLevel) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    RewardsInfo info = RewardsInfo::Read();
    EXPECT_EQ(info.levels.size(), LevelList::ReadNames().size());
    for (const LevelRewardInfo& r : info.levels)
        EXPECT_FALSE(r.IsBonusLevel);
}

TEST(RewardsInfoTest, AShortTableServesItsLastEntryToLaterLevels) {
    RewardsInfo info = RewardsInfo::Parse("rewards.json", nlohmann::json::parse(R"({"levels": [
        {"Coins": 10, "ChestOffer": false, "SkinOffer": false, "Lottery": false,
         "LotteryKeys": 0, "ExpPercent": 25, "RateOffer": false, "IsBonusLevel": false},
        {"Coins": 30, "ChestOffer": true, "SkinOffer": false, "Lottery": true,
         "LotteryKeys": 3, "ExpPercent": 20, "RateOffer": false, "IsBonusLevel": true}]})"));
    EXPECT_EQ(info.ForLevel(0).Coins, 10);
    EXPECT_EQ(info.ForLevel(1).Coins, 30);
    EXPECT_EQ(info.ForLevel(29).Coins, 30);
    EXPECT_TRUE(info.ForLevel(29).IsBonusLevel);
    EXPECT_EQ(info.ForLevel(-4).Coins, 10);
    EXPECT_EQ(RewardsInfo{}.ForLevel(3).Coins, 0);
}

TEST(RewardsInfoTest, BadTablesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"levels": []})", "rewards.json: levels: expected at least one level's rewards"},
        {R"({})", "rewards.json: levels: missing, expected a list"},
        {R"({"levels": [{"Coins": "ten"}]})", "rewards.json: levels[0].Coins: expected an integer"},
        {R"({"levels": [{"Coin": 10}]})", "rewards.json: levels[0].Coin: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            RewardsInfo::Parse("rewards.json", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace game
