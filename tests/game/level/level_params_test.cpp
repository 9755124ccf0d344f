/*
 * Feeds level JSON to LevelParams::Parse and checks its three answers: fields read as written, bad
 * values replaced with a warning, and broken structure thrown as engine::AssetError. The tests
 * start from the same valid object and change a few keys, so a failure points at the change.
 * Warnings are compared as whole ordered lists, while errors are compared by their opening "file:
 * field: " text. The last test goes through LevelParams::Read instead, which finds the file from a
 * level name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "game/level/level_params.h"

#include "tests/support/log_capture.h"

namespace game {
namespace {

using nlohmann::json;

// Parse gets the JSON separately, so this name serves to label messages. The expected warnings
// spell it out in full and must change along with it.
constexpr const char* kFile = "levels/level_03.json";

// Collects warning lines while it lives.
struct Warnings : support::LogCapture {
    Warnings() : LogCapture(engine::LogLevel::Warning) {}
};

// Returns a fresh object on each call, so one case's edit cannot leak into the next. It is built
// to give no warnings: the targets are even and differ, the ball values are powers of two, and the
// shares add up to 100 (60 + 40 and 50 + 50). "mode" is left out on purpose, to exercise the
// default.
json ValidLevel() {
    return json::parse(R"({
        "TargetBallsValues": [64, 128],
        "FieldBallsConditions": [{"Value": 4, "Probability": 60}, {"Value": 8, "Probability": 40}],
        "ShootBallsConditions": [{"Value": 2, "Probability": 50}, {"Value": 4, "Probability": 50}],
        "IsRandomLevel": false,
        "AppearBoost": true,
        "path": "loop"
    })");
}

struct LevelParamsTest : ::testing::Test {
    // Parse checks that the named path exists, so "loop" has to be found under this root before a
    // test can get past the path field.
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
};

TEST_F(LevelParamsTest, ReadsEveryFieldWithOpenModeByDefault) {
    // Has to be constructed before Parse runs, because it records only while it is alive.
    Warnings warnings;
    LevelParams p = LevelParams::Parse(kFile, ValidLevel());
    EXPECT_EQ(p.TargetBallsValues, (std::vector<std::int32_t>{64, 128}));
    // Fatal on a wrong size, so the indexing below cannot run off the end of the list.
    ASSERT_EQ(p.FieldBallsConditions.size(), 2u);
    EXPECT_EQ(p.FieldBallsConditions[1].Value, 8);
    EXPECT_EQ(p.FieldBallsConditions[1].Probability, 40);
    EXPECT_EQ(p.ShootBallsConditions[0].Value, 2);
    EXPECT_FALSE(p.IsRandomLevel);
    EXPECT_TRUE(p.AppearBoost);
    // The JSON key "path" lands in the member levelTemplate.
    EXPECT_EQ(p.levelTemplate, "loop");
    EXPECT_EQ(p.mode, GameModeList::Open);
    EXPECT_TRUE(warnings.Lines().empty());

    // The first parse covered the default; this one shows that a given mode overrides it.
    json closed = ValidLevel();
    closed["mode"] = "Close";
    EXPECT_EQ(LevelParams::Parse(kFile, closed).mode, GameModeList::Close);
}

TEST_F(LevelParamsTest, ValidationCorrectsValuesAndWarnsNamingFileAndField) {
    json j = ValidLevel();
    // Targets need to be even and at least 2, nothing more: 7 is odd, 0 and -4 are too small, and
    // 12 stays although it is not a power of two.
    j["TargetBallsValues"] = {7, 0, 12, -4};
    // Ball values have the stricter rule: 12 is replaced by 2 here although it passed as a target.
    // Shares are clamped to the nearer end of 0..100, so 130 becomes 100 and -5 becomes 0.
    j["FieldBallsConditions"] = json::parse(
        R"([{"Value": 12, "Probability": 30}, {"Value": 16, "Probability": 130},
            {"Value": 1, "Probability": -5}])");
    Warnings warnings;
    LevelParams p = LevelParams::Parse(kFile, j);

    EXPECT_EQ(p.TargetBallsValues, (std::vector<std::int32_t>{2, 2, 12, 2}));
    EXPECT_EQ(p.FieldBallsConditions[0].Value, 2);
    EXPECT_EQ(p.FieldBallsConditions[1].Value, 16);
    EXPECT_EQ(p.FieldBallsConditions[1].Probability, 100);
    EXPECT_EQ(p.FieldBallsConditions[2].Value, 2);
    EXPECT_EQ(p.FieldBallsConditions[2].Probability, 0);

    // The order is part of the check: target corrections, then repeated targets, then the mix
    // entry by entry with Probability before Value, and the sum last. The sum is taken after
    // clamping: 30 + 100 + 0 = 130, where the raw numbers would give 155.
    const std::vector<std::string> expected = {
        "levels/level_03.json: TargetBallsValues[0]: 7 is not an even value of at least 2, "
        "using 2",
        "levels/level_03.json: TargetBallsValues[1]: 0 is not an even value of at least 2, "
        "using 2",
        "levels/level_03.json: TargetBallsValues[3]: -4 is not an even value of at least 2, "
        "using 2",
        // The corrected targets repeat: such a level could never be completed.
        "levels/level_03.json: TargetBallsValues[1]: 2 repeats an earlier target, the level "
        "cannot be completed",
        "levels/level_03.json: TargetBallsValues[3]: 2 repeats an earlier target, the level "
        "cannot be completed",
        "levels/level_03.json: FieldBallsConditions[0].Value: 12 is not a power of two of at "
        "least 2, using 2",
        "levels/level_03.json: FieldBallsConditions[1].Probability: 130 is outside 0..100, "
        "using 100",
        "levels/level_03.json: FieldBallsConditions[2].Probability: -5 is outside 0..100, "
        "using 0",
        "levels/level_03.json: FieldBallsConditions[2].Value: 1 is not a power of two of at "
        "least 2, using 2",
        "levels/level_03.json: FieldBallsConditions: probabilities add up to 130, not 100",
    };
    // Compares the complete list, so an extra, missing or reordered warning fails the test too.
    EXPECT_EQ(warnings.Lines(), expected);
}

TEST_F(LevelParamsTest, MixNotAddingUpAndRandomLevelPathAreWarnings) {
    json j = ValidLevel();
    // An empty mix is accepted with a warning about its sum of 0, unlike an empty target list,
    // which is a load error.
    j["ShootBallsConditions"] = json::array();
    j["IsRandomLevel"] = true;
    Warnings warnings;
    LevelParams p = LevelParams::Parse(kFile, j);
    // The path is dropped as well as warned about, so a random level ends up without a template
    // even when the file names one.
    EXPECT_EQ(p.levelTemplate, "");
    EXPECT_EQ(warnings.Lines(), (std::vector<std::string>{
                                    "levels/level_03.json: path: a random level has no path of "
                                    "its own, ignoring \"loop\"",
                                    "levels/level_03.json: ShootBallsConditions: probabilities add "
                                    "up to 0, not 100",
                                }));

    // A random level needs no path at all.
    j.erase("path");
    // Puts the valid mix back so that the absent path is the one thing left that could cause a
    // warning.
    j["ShootBallsConditions"] = ValidLevel()["ShootBallsConditions"];
    // A second capture, because the first one still holds the two lines checked above.
    Warnings none;
    EXPECT_NO_THROW(LevelParams::Parse(kFile, j));
    EXPECT_TRUE(none.Lines().empty());
}

// Makes one edit per case to a valid level and expects Parse to throw an AssetError that opens
// with the file and the exact field, including the list index where there is one.
TEST_F(LevelParamsTest, LoadErrorsNameTheFileAndTheField) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(json&);
        const char* field;
    };
    // Types are not converted: 0 does not pass for false, "128" does not pass for a number, and
    // 40.5 is not rounded. Unknown keys are refused at the top level and inside entries, so a
    // misspelt "AppearBoots" is reported even though the correct key is still present.
    const Case cases[] = {
        {"missing targets", [](json& j) { j.erase("TargetBallsValues"); }, "TargetBallsValues"},
        {"missing mix", [](json& j) { j.erase("ShootBallsConditions"); }, "ShootBallsConditions"},
        {"missing flag", [](json& j) { j.erase("AppearBoost"); }, "AppearBoost"},
        {"missing path", [](json& j) { j.erase("path"); }, "path"},
        {"unknown path", [](json& j) { j["path"] = "no_such_path"; }, "path"},
        {"empty targets", [](json& j) { j["TargetBallsValues"] = json::array(); },
         "TargetBallsValues"},
        {"target not an int", [](json& j) { j["TargetBallsValues"][1] = "128"; },
         "TargetBallsValues[1]"},
        {"flag not a bool", [](json& j) { j["IsRandomLevel"] = 0; }, "IsRandomLevel"},
        {"entry not an object", [](json& j) { j["FieldBallsConditions"][0] = 4; },
         "FieldBallsConditions[0]"},
        {"entry value missing", [](json& j) { j["FieldBallsConditions"][1].erase("Value"); },
         "FieldBallsConditions[1].Value"},
        {"entry probability a float",
         [](json& j) { j["FieldBallsConditions"][1]["Probability"] = 40.5; },
         "FieldBallsConditions[1].Probability"},
        {"unknown entry field", [](json& j) { j["ShootBallsConditions"][0]["Chance"] = 5; },
         "ShootBallsConditions[0].Chance"},
        {"unknown field", [](json& j) { j["AppearBoots"] = true; }, "AppearBoots"},
        {"bad mode", [](json& j) { j["mode"] = "Closed"; }, "mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = ValidLevel();
        c.edit(j);
        try {
            LevelParams::Parse(kFile, j);
            // Reached when Parse accepts the broken level. It is non-fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "expected an error";
        } catch (const engine::AssetError& e) {
            std::string message = e.what();
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            // The closing ": " matters: without it, an expected "TargetBallsValues" would also
            // accept a message about "TargetBallsValues[1]".
            EXPECT_EQ(message.rfind(std::string(kFile) + ": " + c.field + ": ", 0), 0u) << message;
        }
    }
}

TEST_F(LevelParamsTest, ReadsWallsPortalsAndUndergroundZones) {
    json j = ValidLevel();
    j["walls"] = json::parse(R"([{"points": [[-4, -2], [-4, 5]]},
                                 {"points": [[1, 1], [2, 2], [3, 1]]}])");
    // The two portals complement each other: the first gives a radius and no direction, the second
    // a direction and no radius. overrideDirection therefore has to come from whether the key is
    // present.
    j["portals"] = json::parse(R"([{"a": [-3, 2], "b": [3, 4], "radius": 0.5},
                                   {"a": [0, 0], "b": [1, 1], "direction": [0, 2]}])");
    // A box is centre x, centre y, width, height, so [0, 1, 3, 1.5] becomes centre (0, 1) and size
    // (3, 1.5). A polygon lists its corners.
    j["underground"] = json::parse(R"([{"box": [0, 1, 3, 1.5]},
                                       {"polygon": [[0, 0], [1, 0], [0, 1]]}])");
    LevelParams p = LevelParams::Parse(kFile, j);
    ASSERT_EQ(p.walls.size(), 2u);
    EXPECT_EQ(p.walls[0].points, (std::vector<engine::Vector2>{{-4, -2}, {-4, 5}}));
    EXPECT_EQ(p.walls[1].points.size(), 3u);
    ASSERT_EQ(p.portals.size(), 2u);
    EXPECT_EQ(p.portals[0].b, engine::Vector2(3, 4));
    EXPECT_FLOAT_EQ(p.portals[0].radius, 0.5f);
    EXPECT_FALSE(p.portals[0].overrideDirection);
    EXPECT_TRUE(p.portals[1].overrideDirection);
    EXPECT_EQ(p.portals[1].direction, engine::Vector2(0, 2));
    ASSERT_EQ(p.underground.size(), 2u);
    EXPECT_TRUE(p.underground[0].isBox);
    EXPECT_EQ(p.underground[0].center, engine::Vector2(0, 1));
    EXPECT_EQ(p.underground[0].size, engine::Vector2(3, 1.5f));
    EXPECT_FALSE(p.underground[1].isBox);
    EXPECT_EQ(p.underground[1].polygon.size(), 3u);

    // All three lists are optional, and a level without them parses to empty ones.
    LevelParams plain = LevelParams::Parse(kFile, ValidLevel());
    EXPECT_TRUE(plain.walls.empty() && plain.portals.empty() && plain.underground.empty());
}

// Geometry is refused, not corrected: in contrast to ball values and shares, a bad wall, portal or
// zone stops the load.
TEST_F(LevelParamsTest, BrokenFieldObjectsAreLoadErrorsNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        const char* field;
    };
    // The error names the deepest part that is wrong. A point with one number is reported as
    // walls[0].points[1], a zone with no shape as underground[0], since no inner field is there to
    // blame, and a "walls" that is not a list by the bare key.
    const Case cases[] = {
        {"wall of one point", "walls", R"([{"points": [[0, 0]]}])", "walls[0].points"},
        {"wall of no points", "walls", R"([{"points": [[0, 0], [1, 1]]}, {"points": []}])",
         "walls[1].points"},
        {"wall point not a point", "walls", R"([{"points": [[0, 0], [1]]}])", "walls[0].points[1]"},
        {"unknown wall field", "walls", R"([{"points": [[0, 0], [1, 1]], "bounce": 1}])",
         "walls[0].bounce"},
        {"portal without exit", "portals", R"([{"a": [0, 0]}])", "portals[0].b"},
        {"portal radius zero", "portals", R"([{"a": [0, 0], "b": [1, 1], "radius": 0}])",
         "portals[0].radius"},
        {"portal direction zero", "portals", R"([{"a": [0, 0], "b": [1, 1], "direction": [0, 0]}])",
         "portals[0].direction"},
        {"zone with neither shape", "underground", R"([{}])", "underground[0]"},
        {"zone box of three numbers", "underground", R"([{"box": [0, 0, 1]}])",
         "underground[0].box"},
        {"zone box without area", "underground", R"([{"box": [0, 0, 1, 0]}])",
         "underground[0].box"},
        {"zone polygon of two points", "underground", R"([{"polygon": [[0, 0], [1, 0]]}])",
         "underground[0].polygon"},
        {"walls not a list", "walls", R"({"points": []})", "walls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = ValidLevel();
        // ValidLevel has none of these keys, so this adds the list under test to an otherwise good
        // level.
        j[c.key] = json::parse(c.value);
        try {
            LevelParams::Parse(kFile, j);
            ADD_FAILURE() << "expected an error";
        } catch (const engine::AssetError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.rfind(std::string(kFile) + ": " + c.field + ": ", 0), 0u) << message;
        }
    }
}

TEST_F(LevelParamsTest, ReadNamesTheLevelAndReportsAMissingFile) {
    // Takes the bare level name and reads a real asset, so level_01 must stay in the asset folder.
    LevelParams p = LevelParams::Read("level_01");
    EXPECT_EQ(p.name, "level_01");
    try {
        LevelParams::Read("no_such_level");
        FAIL() << "expected an error";
    } catch (const engine::AssetError& e) {
        // Searches anywhere in the message, since what matters here is that the path built from
        // the name is shown.
        EXPECT_NE(std::string(e.what()).find("levels/no_such_level.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace game
