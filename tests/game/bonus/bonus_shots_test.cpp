// A level's own shot count for when it is a bonus level: read from its file, checked there.
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "game/level/level_list.h"
#include "game/level/level_params.h"
#include "game/level/rewards_info.h"

namespace game {
namespace {

using nlohmann::json;

// Passed to Parse as the name to put in its errors; the tests using it build their JSON in memory.
constexpr const char* kFile = "levels/level_05.json";

// A level that parses without BonusShots. Each call returns a fresh object, so a test can change
// its own.
json Level() {
    return json::parse(R"({
        "TargetBallsValues": [64],
        "FieldBallsConditions": [{"Value": 4, "Probability": 100}],
        "ShootBallsConditions": [{"Value": 4, "Probability": 100}],
        "IsRandomLevel": true, "AppearBoost": false})");
}

TEST(BonusShotsTest, ALevelMayGiveItsShotsAndWithoutThemTheBonusLogicDecides) {
    // Zero means the level gives no count; it cannot be confused with a real one, since a written
    // 0 is refused.
    EXPECT_EQ(LevelParams::Parse(kFile, Level()).BonusShots, 0);
    json level = Level();
    level["BonusShots"] = 12;
    EXPECT_EQ(LevelParams::Parse(kFile, level).BonusShots, 12);
}

TEST(BonusShotsTest, ShotsOutsideOneToAHundredAreLoadErrorsNamingTheField) {
    struct Case {
        json value;
        std::string message;
    };
    // 0 and 101 lie just outside the range. For the text value just the file and field are
    // compared, leaving the rest of the message open.
    const Case cases[] = {
        {0, "levels/level_05.json: BonusShots: 0 is outside 1 to 100 (shots of a bonus level)"},
        {101, "levels/level_05.json: BonusShots: 101 is outside 1 to 100 (shots of a bonus level)"},
        {"ten", "levels/level_05.json: BonusShots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        json level = Level();
        level["BonusShots"] = c.value;
        try {
            LevelParams::Parse(kFile, level);
            // Reached when Parse did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            // rfind with position 0 matches at the start alone, so this is a starts-with check.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// Every bonus level of the shipped table gives its own shots.
TEST(BonusShotsTest, EveryShippedBonusLevelHasItsShots) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::vector<LevelParams> levels = LevelList::Read();
    RewardsInfo rewards = RewardsInfo::Read();
    int bonusLevels = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels and rewards are paired by the same zero-based index.
        if (!rewards.ForLevel(static_cast<std::int32_t>(i)).IsBonusLevel) continue;
        ++bonusLevels;
        EXPECT_GT(levels[i].BonusShots, 0) << levels[i].name;
    }
    // Without this the test would pass on a table with no bonus levels, having checked nothing.
    EXPECT_GT(bonusLevels, 0);
}

}  // namespace
}  // namespace game
