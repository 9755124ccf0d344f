/*
 * Checks the game configuration from two sides: the shipped files must load with sensible values
 * and readable colours, and broken files must fail with a message that names the file and the
 * field. The fixture adds a temporary folder as a second asset root, and a file written there is
 * used in place of the shipped one. A file that a test does not write still comes from the shipped
 * assets, so a test can break one file at a time.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/chain/game_config.h"

#include "tests/support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each channel is converted from sRGB to linear light before weighting. The weights add up to 1,
// so black gives 0 and white gives 1. Alpha is ignored.
double Luminance(const engine::Color& c) {
    auto lin = [](float v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The order of the colours does not matter, since the lighter one always goes on top. Equal
// colours give 1, and black with white gives 1.05 / 0.05 = 21. Adding 0.05 also keeps the divisor
// above zero for black.
double Contrast(const engine::Color& a, const engine::Color& b) {
    double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct GameConfigTest : ::testing::Test {
    support::TempDir temp{"mergeline-game-config"};
    // Must stay below temp, because members are initialised in the order they are declared.
    fs::path dir = temp.Path();
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR, dir.string()); }
    // The roots are global, so they are put back for later tests. This runs before temp is
    // destroyed, so they no longer name its folder by then.
    void TearDown() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a load reads it. An existing file of that name is overwritten.
        std::ofstream(dir / name) << text;
    }
};

TEST_F(GameConfigTest, ShippedAssetsLoadWithAReadableDigitForEveryValue) {
    const GameConfig& config = GameConfig::Shared();
    EXPECT_EQ(&config, &GameConfig::Shared()) << "loaded once";
    EXPECT_FLOAT_EQ(config.General.BallOffset, 0.75f);
    EXPECT_EQ(config.General.BallsMerge, 2);
    EXPECT_GE(config.General.MaxBalls, 1);
    EXPECT_GT(config.Shooting.ShootForce, 0.0f);
    EXPECT_GT(config.Shooting.NextBallSpawnDelay, 0.0f);

    std::set<std::int32_t> values;
    for (const DigitStruct& d : config.Digits.AllDigits) {
        values.insert(d.Value);
        // 4.5 to 1 is the usual WCAG minimum contrast for normal text.
        EXPECT_GE(Contrast(d.BlockColor, d.TextColor), 4.5) << "value " << d.Value;
        // Contrast leaves alpha out, so its result describes the visible block only if the block
        // is opaque.
        EXPECT_EQ(d.BlockColor.a, 1.0f);
    }
    // 0, 1 and the powers of two from 2 to 1073741824, 32 values in all. The next power, 2 to the
    // 31st, does not fit in an int32.
    std::set<std::int32_t> expected = {0, 1};
    for (int power = 1; power <= 30; ++power)
        expected.insert(std::int32_t{1} << power);
    // Comparing whole sets catches a missing value as well as an extra one.
    EXPECT_EQ(values, expected);
    EXPECT_EQ(config.Digits.AllDigits.back().Value, 1 << 30) << "unknown values look like the top";
}

TEST_F(GameConfigTest, BadDataFailsNamingFileAndField) {
    // BallsMerge is left out on purpose: the first row tests its absence, and others append it
    // with a good or a bad value.
    const std::string general =
        R"("BallOffset": 0.5, "MaxBalls": 45, "BallSpeed": 0.9, "BallsMovementDelayTime": 0.08)";
    const std::string shooting = R"("Shooting": {"ShootForce": 20, "NextBallSpawnDelay": 0.25})";
    // An empty rest puts in the valid Shooting block, so a row about General has no second error.
    auto config = [&](const std::string& generalFields, const std::string& rest = "") {
        return "{\"General\": {" + generalFields + "}, " + (rest.empty() ? shooting : rest) + "}";
    };
    auto digits = [](const std::string& entries) { return "{\"AllDigits\": [" + entries + "]}"; };
    const std::string two = R"({"Value": 2, "BlockColor": "#B84B14", "TextColor": "#FFFFFF"})";
    // This colour is a list of numbers while the others are hex strings, so the row with the
    // duplicate value also needs both forms to be accepted.
    const std::string four =
        R"({"Value": 4, "BlockColor": [0.3, 0.9, 0.7, 1], "TextColor": "#141414"})";

    struct Case {
        const char* file;
        std::string text;
        const char* message;
    };
    // Each row holds a single error, so the expected message does not depend on which field is
    // checked first. Rows that change a field already present in the general string spell out the
    // whole block instead of appending to it.
    const Case cases[] = {
        {"game_config.json", config(general), "game_config.json: General.BallsMerge: missing"},
        {"game_config.json", config(general + R"(, "BallsMerge": 1)"),
         "game_config.json: General.BallsMerge: 1 is outside 2 to 16"},
        {"game_config.json", config(general + R"(, "BallsMerge": "2")"),
         "game_config.json: General.BallsMerge: expected an integer"},
        {"game_config.json",
         config(
             R"("BallOffset": 0, "MaxBalls": 45, "BallSpeed": 0.9, "BallsMovementDelayTime": 0, "BallsMerge": 2)"),
         "game_config.json: General.BallOffset: 0 is outside 0.05 to 4"},
        {"game_config.json",
         config(
             R"("BallOffset": -0.5, "MaxBalls": 45, "BallSpeed": 0.9, "BallsMovementDelayTime": 0, "BallsMerge": 2)"),
         "game_config.json: General.BallOffset: -0.5 is outside 0.05 to 4"},
        {"game_config.json",
         config(
             R"("BallOffset": 0.5, "MaxBalls": 0, "BallSpeed": 0.9, "BallsMovementDelayTime": 0, "BallsMerge": 2)"),
         "game_config.json: General.MaxBalls: 0 is outside 1 to 500"},
        {"game_config.json",
         config(
             R"("BallOffset": 0.5, "MaxBalls": 45.5, "BallSpeed": 0.9, "BallsMovementDelayTime": 0, "BallsMerge": 2)"),
         "game_config.json: General.MaxBalls: expected an integer"},
        {"game_config.json",
         config(general + R"(, "BallsMerge": 2)",
                R"("Shooting": {"ShootForce": 20, "NextBallSpawnDelay": -1})"),
         "game_config.json: Shooting.NextBallSpawnDelay: -1 is outside 0 to 10"},
        {"game_config.json", "{\"General\": {" + general + R"(, "BallsMerge": 2}})",
         "game_config.json: Shooting: missing"},
        {"game_config.json", "[1, 2]", "game_config.json: expected an object"},
        {"digits.json", digits(two + "," + four + "," + two),
         "digits.json: AllDigits[2].Value: duplicate value 2 (first at AllDigits[0])"},
        {"digits.json",
         digits(two + R"(, {"Value": 4, "BlockColor": "#12345", "TextColor": "#FFFFFF"})"),
         "digits.json: AllDigits[1].BlockColor: expected a colour"},
        {"digits.json", digits(R"({"BlockColor": "#FFFFFF", "TextColor": "#000000"})"),
         "digits.json: AllDigits[0].Value: missing"},
        {"digits.json", R"({"AllDigits": {"Value": 2}})",
         "digits.json: AllDigits: expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::error_code ec;
        // Both files are removed, not just the one about to be written: a broken game_config.json
        // from an earlier row would otherwise still be loaded in a digits.json row. The error code
        // overload does not throw, and a file that is not there is fine.
        fs::remove(dir / "game_config.json", ec);
        fs::remove(dir / "digits.json", ec);
        Write(c.file, c.text);
        try {
            // Load is used and not Shared, which keeps its first result and would not read the new
            // file.
            GameConfig::Load();
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "loaded, expected: " << c.message;
        } catch (const engine::AssetError& e) {
            // rfind with position 0 can only match at the start, so this is a prefix test and the
            // message may go on after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(GameConfig::Load("absent.json"), engine::AssetError);
}

}  // namespace
}  // namespace game
