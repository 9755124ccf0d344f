/*
 * Checks the rewards table from its JSON text to the entry a level is served. RewardsInfo::Parse
 * takes a file name, which it uses in its messages, and parsed JSON, so lookup and validation are
 * tested without touching the disk. RewardsInfo::Read goes through the asset roots, which are
 * process-wide, so the tests that call it set the roots first. Bad tables are expected as
 * engine::AssetError, with the exact text compared.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/level/level_list.h"
#include "game/level/rewards_info.h"

#include "tests/support/temp_dir.h"

namespace game {
namespace {

TEST(RewardsInfoTest, ShippedTableCoversEveryLevel) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    RewardsInfo info = RewardsInfo::Read();
    EXPECT_EQ(info.levels.size(), LevelList::ReadNames().size());
    // Every fifth level is a bonus level, but never the last: past the end it is played
    // again and again, and it must stay an ordinary one.
    for (std::size_t i = 0; i < info.levels.size(); ++i)
        EXPECT_EQ(info.levels[i].IsBonusLevel, i % 5 == 4 && i + 1 < info.levels.size()) << i;
}

// ForLevel clamps its 0-based index to the table: with two entries, level 29 gets entry 1 and
// level -4 gets entry 0.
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
    // A table with no entries has nothing to clamp to, so a default entry with zero coins comes
    // back.
    EXPECT_EQ(RewardsInfo{}.ForLevel(3).Coins, 0);
}

TEST(RewardsInfoTest, BadTablesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Several rows hold more than one fault and so pin which is reported first: a wrong type or an
    // unknown field wins over the fields left out, and the unknown "bonus" wins over the empty
    // list. 2000000000 still fits in 32 bits, so it must fail on the range and not on the type.
    const Case cases[] = {
        {R"({"levels": []})", "rewards.json: levels: expected at least one level's rewards"},
        {R"({})", "rewards.json: levels: missing, expected a list"},
        {R"({"levels": [{"Coins": "ten"}]})", "rewards.json: levels[0].Coins: expected an integer"},
        {R"({"levels": [{"Coin": 10}]})", "rewards.json: levels[0].Coin: unknown field"},
        {R"({"levels": [{"Coins": 1e39}]})", "rewards.json: levels[0].Coins: expected an integer"},
        {R"({"levels": [{"Coins": -5}]})",
         "rewards.json: levels[0].Coins: -5 is outside 0 to 1000000 (coins paid for the level)"},
        {R"({"levels": [{"Coins": 2000000000}]})",
         "rewards.json: levels[0].Coins: 2000000000 is outside 0 to 1000000 (coins paid for the "
         "level)"},
        {R"({"levels": [{"Coins": 5, "ChestOffer": false, "SkinOffer": false, "Lottery": false,
             "LotteryKeys": 0, "ExpPercent": 250, "RateOffer": false, "IsBonusLevel": false}]})",
         "rewards.json: levels[0].ExpPercent: 250 is outside 0 to 100 (percent of progress the "
         "level earns)"},
        {R"({"levels": [{"Coins": 5, "ChestOffer": false, "SkinOffer": false, "Lottery": false,
             "LotteryKeys": 1000, "ExpPercent": 25, "RateOffer": false, "IsBonusLevel": false}]})",
         "rewards.json: levels[0].LotteryKeys: 1000 is outside 0 to 100 (lottery keys given at "
         "the level's end)"},
        {R"({"levels": [], "bonus": 1})", "rewards.json: bonus: unknown field (known: levels)"},
    };
    for (const Case& c : cases) {
        // Only AssetError is caught, so an exception of another type escapes and fails the test as
        // well.
        try {
            RewardsInfo::Parse("rewards.json", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The table the game reads at level start, malformed as in the field: one line, file and field.
TEST(RewardsInfoTest, AMalformedShippedTableIsAOneLineErrorThroughTheAssetRoots) {
    support::TempDir temp("mergeline-rewards");
    const std::filesystem::path& dir = temp.Path();
    // With an empty path the file below would be written relative to the working directory, so the
    // test stops here.
    ASSERT_FALSE(dir.empty());
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR, dir.string());
    const std::pair<const char*, const char*> cases[] = {
        {R"({"levels":[{"Coins":"lots"}]})", "rewards.json: levels[0].Coins: expected an integer"},
        {R"({"levels":[{"Coins":1e400}]})",
         "rewards.json: levels[0].Coins: number 1e400 is too large"},
    };
    for (const auto& [text, message] : cases) {
        // The stream is a temporary: it is closed, and the text flushed, at the end of this
        // statement, before Read opens the file.
        std::ofstream(dir / RewardsInfo::kFile) << text;
        try {
            RewardsInfo::Read();
            ADD_FAILURE() << "read " << text;
        } catch (const engine::AssetError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // Drops the temporary directory from the roots, so later tests in this process read the
    // shipped table again.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

}  // namespace
}  // namespace game
