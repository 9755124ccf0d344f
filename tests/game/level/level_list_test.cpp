/*
 * Checks how LevelList reads the index and the level files, both the shipped ones and broken or
 * changed ones. Tests use the real assets, JSON given in the code, or a temporary overlay folder
 * placed over the assets. Faults that stop a read are expected as an AssetError naming the file,
 * and milder ones as captured warnings.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "game/chain/path_asset.h"
#include "game/level/level_list.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using nlohmann::json;

// The capture is a member, so each test starts with its own and can count warnings exactly. The
// asset roots are global and are set again for each test, which also undoes an overlay left by a
// test that stopped early.
struct LevelListTest : ::testing::Test {
    support::LogCapture warnings{engine::LogLevel::Warning};
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
};

// A power of two has a single bit set, and v - 1 flips that bit and those below it: 64 & 63 is 0,
// while 96 & 95 is 64. The lower bound rules out 1, 0 and negative values.
bool IsPowerOfTwo(std::int32_t v) {
    return v >= 2 && (v & (v - 1)) == 0;
}

TEST_F(LevelListTest, ShippedLevelsLoadCleanlyEachOnItsOwnPath) {
    std::vector<std::string> names = LevelList::ReadNames();
    std::vector<LevelParams> levels = LevelList::Read(names);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(warnings.Lines().empty()) << warnings.Lines().front();
    ASSERT_GE(levels.size(), 10u);

    std::set<std::string> paths;
    std::vector<std::size_t> boostLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelParams& level = levels[i];
        SCOPED_TRACE(level.name);
        EXPECT_EQ(level.name, names[i]);
        ASSERT_FALSE(level.IsRandomLevel);
        // The path reads, and a closed-mode level runs on a closed path (and only then).
        PathAsset path = PathAsset::Read(level.levelTemplate);
        EXPECT_EQ(path.closed, level.mode == GameModeList::Close);
        paths.insert(level.levelTemplate);
        for (std::int32_t target : level.TargetBallsValues)
            EXPECT_TRUE(IsPowerOfTwo(target)) << target;
        // Stored 1-based to match the level numbers in the expected list: index 2 is level 3.
        if (level.AppearBoost) boostLevels.push_back(i + 1);
    }
    // The set drops repeats, so the sizes agree only if no two levels share a path.
    EXPECT_EQ(paths.size(), levels.size()) << "every level has its own look";
    EXPECT_EQ(boostLevels, (std::vector<std::size_t>{3, 5, 7, 9}));
}

TEST_F(LevelListTest, IndexErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Covers a missing, empty or wrongly typed list, a bad entry within it, and an order that is
    // not accepted. Entries are numbered from 0, so the second one is levels[1].
    const Case cases[] = {
        {R"({})", "levels"},
        {R"({"levels": []})", "levels"},
        {R"({"levels": "level_01"})", "levels"},
        {R"({"levels": ["level_01", 2]})", "levels[1]"},
        {R"({"levels": ["level_01", ""]})", "levels[1]"},
        {R"({"levels": ["level_01"], "order": "random"})", "order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelList::ParseNames("levels/index.json", json::parse(c.text));
            ADD_FAILURE() << "expected an error";
        } catch (const engine::AssetError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the message begins with the file and the field.
            EXPECT_EQ(message.rfind(std::string("levels/index.json: ") + c.field + ": ", 0), 0u)
                << message;
        }
    }
}

// The first name is a good level, so the error has to come from the second and must name that file
// rather than the index.
TEST_F(LevelListTest, ABrokenListedLevelNamesItsOwnFile) {
    try {
        LevelList::Read({"level_01", "level_99"});
        FAIL() << "expected an error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("levels/level_99.json"), std::string::npos);
    }
}

// level_03 is listed twice and counts twice, so four different levels give five boosts. The read
// still returns all five, with one warning for the whole list.
TEST_F(LevelListTest, MoreBoostLevelsThanKindsIsAWarning) {
    std::vector<LevelParams> levels =
        LevelList::Read({"level_03", "level_05", "level_07", "level_09", "level_03"});
    EXPECT_EQ(levels.size(), 5u);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_EQ(warnings.Lines()[0],
              "levels/index.json: levels: 5 levels set AppearBoost, only the first 4 unlock a "
              "boost kind");
}

// The level scene reads the list at every load; a level read before is not parsed again, yet
// reads as a first read would: the same level, the same warnings, a changed file or a path
// gone noticed.
TEST_F(LevelListTest, ALevelReadAgainReadsAsTheFirstTimeAndFollowsItsFiles) {
    namespace fs = std::filesystem;
    support::TempDir overlay("mergeline-level-read");
    fs::create_directories(overlay.Path() / "levels");
    fs::create_directories(overlay.Path() / "paths");
    json level = engine::Assets::ReadJson("levels/level_01.json");
    // The copy gets a name of its own, so that deleting it later leaves the level with no path to
    // fall back on.
    fs::copy_file(engine::Assets::Resolve("paths/" + level["path"].get<std::string>() + ".json"),
                  overlay.Path() / "paths" / "own_path.json");
    level["path"] = "own_path";
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the next read.
    auto write = [&](json targets) {
        level["TargetBallsValues"] = std::move(targets);
        std::ofstream(overlay.File("levels/level_01.json")) << level.dump();
    };
    // The overlay's level_01 takes the place of the shipped one, which is how the test can change
    // a level without touching the real assets.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR, overlay.Path().string());

    write({3});  // odd: read as 2, with a warning
    // The second pass reads an unchanged file and must still give the warning. Clearing the
    // capture at the end of each pass makes the count of 1 apply to that pass alone.
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        std::vector<LevelParams> levels = LevelList::Read({"level_01"});
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].TargetBallsValues, (std::vector<std::int32_t>{2}));
        EXPECT_EQ(levels[0].levelTemplate, "own_path");
        ASSERT_EQ(warnings.Lines().size(), 1u);
        EXPECT_NE(warnings.Lines()[0].find("TargetBallsValues[0]"), std::string::npos);
        warnings.Clear();
    }
    write({64});
    EXPECT_EQ(LevelList::Read({"level_01"})[0].TargetBallsValues, (std::vector<std::int32_t>{64}));
    EXPECT_TRUE(warnings.Lines().empty());
    // The level file stays as it was and only its path goes, so a check of the level file alone
    // would miss the change.
    fs::remove(overlay.Path() / "paths" / "own_path.json");
    EXPECT_THROW(LevelList::Read({"level_01"}), engine::AssetError);
    // Takes the overlay out of the global roots before its temporary folder goes away.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

}  // namespace
}  // namespace game
