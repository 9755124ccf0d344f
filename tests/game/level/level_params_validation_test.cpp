/*
 * Checks the limits LevelParams and LevelList put on what a level may contain and how it may be
 * named. Each case is JSON text laid over a small valid level or a list of names, and the thrown
 * message is compared in full, so a change of wording or limit in the loader has to be repeated
 * here. The final test runs LevelList::Read on the real assets.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/level/level_list.h"
#include "game/level/level_params.h"

namespace game {
namespace {

using nlohmann::json;

// Used as a label for the messages; the level itself is built in memory.
constexpr const char* kFile = "levels/level_07.json";

// Puts one key into a valid level, replacing it if present, and hands back the message Parse
// throws. If Parse accepts the level the result has no text, and the caller's comparison then
// reports the failure.
std::string ParseError(const std::string& key, const std::string& value) {
    json level = json::parse(R"({
        "TargetBallsValues": [64],
        "FieldBallsConditions": [{"Value": 4, "Probability": 100}],
        "ShootBallsConditions": [{"Value": 4, "Probability": 100}],
        "IsRandomLevel": false, "AppearBoost": false, "path": "loop"})");
    // Stays outside the try, so an error in reading the case's own text is not mistaken for an
    // answer from Parse.
    level[key] = engine::Assets::ParseJson(value, kFile);
    try {
        LevelParams::Parse(kFile, level);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

// Builds a JSON list as text: Repeat("64", 3) gives "[64, 64, 64]", with no comma before the first
// item.
std::string Repeat(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? ", " : "") + item;
    return "[" + out + "]";
}

TEST(LevelParamsValidationTest, FieldObjectsBeyondTheFieldAreLoadErrors) {
    // The base level names the path "loop", which must be found before the edited key can be the
    // sole problem.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    const std::string field = " (world units; the field is about 9 x 16)";
    struct Case {
        const char* key;
        std::string value;
        std::string message;
    };
    // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so the range has to
    // be checked before any narrowing. 1e30 would fit a float and is refused by range alone. The
    // lists of 101 go one past the limit of 100. An index such as points[1][1] means the second
    // point's y.
    const Case cases[] = {
        {"portals", R"([{"a": [1e39, 0], "b": [1, 1]}])",
         "levels/level_07.json: portals[0].a[0]: 1e+39 is outside -100 to 100" + field},
        {"portals", R"([{"a": [0, 0], "b": [1, 1], "radius": 1e39}])",
         "levels/level_07.json: portals[0].radius: 1e+39 is outside 0.05 to 5 (world units, of "
         "the entry ring)"},
        {"portals", R"([{"a": [0, 0], "b": [1, 1], "direction": [0, -1e39]}])",
         "levels/level_07.json: portals[0].direction[1]: -1e+39 is outside -100 to 100" + field},
        {"walls", R"([{"points": [[0, 0], [0, 1e30]]}])",
         "levels/level_07.json: walls[0].points[1][1]: 1e+30 is outside -100 to 100" + field},
        {"underground", R"([{"box": [0, 0, 1e39, 1]}])",
         "levels/level_07.json: underground[0].box: size 1e+39 x 1 is outside 0.01 to 200 (world "
         "units, the box's width and height)"},
        {"underground", R"([{"polygon": [[0, 0], [1, 0], [0, 1e39]]}])",
         "levels/level_07.json: underground[0].polygon[2][1]: 1e+39 is outside -100 to 100" +
             field},
        {"underground", R"([{"polygon": )" + Repeat("[0, 0]", 101) + "}]",
         "levels/level_07.json: underground[0].polygon: 101 points, at most 100"},
        {"walls", Repeat(R"({"points": [[0, 0], [1, 1]]})", 101),
         "levels/level_07.json: walls: 101 entries, at most 100"},
        {"TargetBallsValues", Repeat("64", 101),
         "levels/level_07.json: TargetBallsValues: 101 entries, at most 100"},
        {"path", R"("../../secret")",
         "levels/level_07.json: path: expected the name of a path under paths/, without "
         "folders"},
    };
    for (const Case& c : cases) {
        // The repeated lists run to thousands of characters, so the trace shows just the start.
        SCOPED_TRACE(c.value.substr(0, 80));
        EXPECT_EQ(ParseError(c.key, c.value), c.message);
    }
}

TEST(LevelParamsValidationTest, LevelNamesStayInTheLevelsFolder) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string expected =
        ": expected the name of a level file under levels/, without folders";
    const Case cases[] = {
        {R"({"levels": ["level_01", "lev\u0000el"]})", "levels/index.json: levels[1]" + expected},
        {R"({"levels": ["../rewards"]})", "levels/index.json: levels[0]" + expected},
        {R"({"levels": [""]})", "levels/index.json: levels[0]" + expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelList::ParseNames(LevelList::kIndexFile,
                                  engine::Assets::ParseJson(c.text, LevelList::kIndexFile));
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& e) {
            // One side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.message);
        }
    }
    try {
        // The length is needed: 3 + 1 + 2 = 6 characters. Without it the string would end at the
        // zero byte, leaving "lev".
        LevelParams::Read(std::string("lev\0el", 6));
        ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
        // The zero byte must come out as the visible text \x00. Left raw, it would cut the C
        // string off after "levels/lev".
        EXPECT_STREQ(e.what(), "levels/lev\\x00el.json: expected a level name without folders");
    }
}

TEST(LevelParamsValidationTest, EveryShippedLevelPasses) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    // Depends on the asset data, so editing a level file can fail this test with no change in
    // code. Warnings are not looked at here.
    EXPECT_NO_THROW(LevelList::Read());
}

}  // namespace
}  // namespace game
