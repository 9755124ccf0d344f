/*
 * Feeds broken config texts to GameConfig::Load and compares the whole error message, so the field
 * path, the printed number and the wording are all pinned. Each case goes through the fixture's
 * LoadError, which writes one file into a temporary directory used as the second asset root, while
 * the other file comes from the shipped assets. The roots are shared state: they are set before
 * each test and put back after it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/chain/game_config.h"

#include "tests/support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each bad file beside the shipped other one, loaded through the asset roots as the game does.
struct GameConfigValidationTest : ::testing::Test {
    // The directory path below is initialised from this member, so it has to stay declared first.
    support::TempDir temp{"mergeline-config-validation"};
    fs::path dir = temp.Path();
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR, dir.string()); }
    void TearDown() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
    std::string LoadError(const std::string& file, const std::string& text) {
        std::error_code ec;
        // Both names are cleared so that a file written by an earlier case in the same test cannot
        // stand in for the shipped one. The error_code overload keeps a missing file from
        // throwing.
        fs::remove(dir / GameConfig::ConfigFile, ec);
        fs::remove(dir / GameConfig::DigitsFile, ec);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(dir / file) << text;
        try {
            GameConfig::Load();
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        // An empty string stands for a load that succeeded. Exceptions other than AssetError are
        // not caught here and fail the test.
        return "";
    }
};

// The fixed text leaves out BallOffset, BallSpeed and ShootForce. Callers pass them as bare
// members without a leading or trailing comma, since the commas around them are already here.
std::string Config(const std::string& general, const std::string& shooting) {
    return R"({"General": {"MaxBalls": 45, "BallsMovementDelayTime": 0.08, "BallsMerge": 2, )" +
           general + R"(}, "Shooting": {"NextBallSpawnDelay": 0.25, )" + shooting + "}}";
}

std::string Config(const std::string& general) {
    return Config(general, R"("ShootForce": 20)");
}

std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

const std::string kOffsetSpeed = R"("BallOffset": 0.5, "BallSpeed": 0.9)";

TEST_F(GameConfigValidationTest, NumbersThatWouldFreezeOrCrashThePlayAreLoadErrors) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string offset = " (world units between the centres of touching chain balls)";
    const std::string speed = " (world units per second along the path; 0 freezes the chain)";
    // 1e39 fits a double but not a float, and the message must still print 1e+39, the number as
    // written. 1e400 is beyond a double as well and gets a message of its own. The last text puts
    // 100 arrays inside two objects, 102 levels against a limit of 64, and its path is cut after
    // 27 indices.
    const Case cases[] = {
        {Config(kOffsetSpeed, R"("ShootForce": 1e39)"),
         "game_config.json: Shooting.ShootForce: 1e+39 is outside 1 to 100 (speed of a fired "
         "ball in world units per second; Box2D caps it near 120)"},
        {Config(kOffsetSpeed, R"("ShootForce": 0)"),
         "game_config.json: Shooting.ShootForce: 0 is outside 1 to 100 (speed of a fired ball "
         "in world units per second; Box2D caps it near 120)"},
        {Config(R"("BallOffset": 0.5, "BallSpeed": 1e39)"),
         "game_config.json: General.BallSpeed: 1e+39 is outside 0.01 to 20" + speed},
        {Config(R"("BallOffset": 0.5, "BallSpeed": 0)"),
         "game_config.json: General.BallSpeed: 0 is outside 0.01 to 20" + speed},
        {Config(R"("BallOffset": 1e30, "BallSpeed": 0.9)"),
         "game_config.json: General.BallOffset: 1e+30 is outside 0.05 to 4" + offset},
        {Config(R"("BallOffset": 1e-40, "BallSpeed": 0.9)"),
         "game_config.json: General.BallOffset: 1e-40 is outside 0.05 to 4" + offset},
        {Config(R"("BallOffset": 1e400, "BallSpeed": 0.9)"),
         "game_config.json: General.BallOffset: number 1e400 is too large"},
        {Config(kOffsetSpeed + R"(, "BallSpeeed": 2)"),
         "game_config.json: General.BallSpeeed: unknown field (known: BallOffset, MaxBalls, "
         "BallSpeed, BallsMovementDelayTime, BallsMerge)"},
        {R"({"General": {"MaxBalls": )" + std::string(100, '[') + std::string(100, ']') + "}}",
         "game_config.json: General.MaxBalls" + Repeat("[0]", 27) +
             "...: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadError(GameConfig::ConfigFile, c.text), c.message);
    }
}

TEST_F(GameConfigValidationTest, TheDigitTableCoversEveryValueABallCanHold) {
    auto entry = [](long long value) {
        return R"({"Value": )" + std::to_string(value) +
               R"(, "BlockColor": "#B84B14", "TextColor": "#FFFFFF"})";
    };
    // Joins 0, 1 and the powers of two from 2 to 2^30, 32 entries in all, and leaves out the power
    // equal to skip. A skip of 0 matches no power, so table(0) is the full table.
    auto table = [&](long long skip) {
        std::string entries = entry(0) + ", " + entry(1);
        for (int power = 1; power <= 30; ++power) {
            if ((1ll << power) != skip) entries += ", " + entry(1ll << power);
        }
        return entries;
    };
    struct Case {
        std::string entries;
        std::string message;
    };
    const std::string why =
        " (balls hold 0, 1 and every power of two from 2 to 1073741824, each drawn in its own "
        "colours)";
    // With no entries all 32 values are missing: four are named and 28 counted. The full table
    // fills indices 0 to 31, so the extra -2 is reported at AllDigits[32].
    const Case cases[] = {
        {"", "digits.json: AllDigits: no entry for 0, 1, 2, 4 and 28 more" + why},
        {table(64), "digits.json: AllDigits: no entry for 64" + why},
        {table(1 << 30), "digits.json: AllDigits: no entry for 1073741824" + why},
        {table(0) + ", " + entry(-2),
         "digits.json: AllDigits[32].Value: -2 is outside 0 to 2147483647 (a ball value; stored "
         "values are never negative)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(LoadError(GameConfig::DigitsFile, R"({"AllDigits": [)" + c.entries + "]}"),
                  c.message);
    }
    EXPECT_EQ(LoadError(GameConfig::DigitsFile, R"({"AllDigits": [)" + table(0) + "]}"), "")
        << "a full table loads";
}

}  // namespace
}  // namespace game
