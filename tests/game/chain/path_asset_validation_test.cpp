/*
 * Pins the exact messages for path files that would stall the chain or lose it off the field. Each
 * text passes through Assets::ParseJson and then PathAsset::Parse under one file name, and the
 * resulting AssetError text is compared whole. A last test reads every shipped path to show that
 * the limits leave them valid.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/chain/path_asset.h"

namespace game {
namespace {

std::string ParseError(const std::string& text) {
    try {
        PathAsset::Parse("paths/bad.json", engine::Assets::ParseJson(text, "paths/bad.json"));
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

// Points alternate between x = 0 and x = 0.2, so the path folds back on itself. 1000 points run
// 999 * 0.2 = 199.8 units, between the least of 1 and the most of 400, which leaves the count as
// the one limit that can be broken.
std::string Points(int count) {
    std::string points;
    for (int i = 0; i < count; ++i)
        points +=
            (i ? ", " : "") + std::string(R"({"position": [)") + (i % 2 ? "0.2" : "0") + ", 0]}";
    return R"({"points": [)" + points + "]}";
}

TEST(PathAssetValidationTest, PathsThatStallOrLoseTheChainAreLoadErrors) {
    const std::string field = " (world units; the field is about 9 x 16)";
    struct Case {
        std::string text;
        std::string message;
    };
    // Length counts the closing link and the handles. The closed pair gives 0.2 out and 0.2 back,
    // 0.4. The four far anchors give 3 * 200 = 600. With handles, the first segment runs 100 + 3 +
    // 100 = 203 through its control points and the second 0 + 100.045 + 100, together 403.045.
    const Case cases[] = {
        {R"({"resolution": 2000000000, "points": [{"position": [0, 0]}, {"position": [3, 0]}]})",
         "paths/bad.json: resolution: 2000000000 is outside 1 to 1000 (chords per segment for "
         "the length; more costs start-up time, not accuracy)"},
        {R"({"points": [{"position": [1e30, 0]}, {"position": [-1e30, 0]}]})",
         "paths/bad.json: points[0].position[0]: 1e+30 is outside -100 to 100" + field},
        {R"({"points": [{"position": [0, 0]}, {"position": [0, -1e30]}]})",
         "paths/bad.json: points[1].position[1]: -1e+30 is outside -100 to 100" + field},
        {R"({"points": [{"position": [0, 0], "handle2": [1e39, 0]}, {"position": [3, 0]}]})",
         "paths/bad.json: points[0].handle2[0]: 1e+39 is outside -100 to 100" + field},
        {R"({"points": [{"position": [2, 5]}, {"position": [2, 5]}]})",
         "paths/bad.json: points: the anchors lie 0 world units apart in all; a path needs at "
         "least 1"},
        {R"({"closed": true, "points": [{"position": [0, 0]}, {"position": [0.2, 0]}]})",
         "paths/bad.json: points: the anchors lie 0.4 world units apart in all; a path needs at "
         "least 1"},
        {R"({"points": [{"position": [-100, 0]}, {"position": [100, 0]},
                        {"position": [-100, 0]}, {"position": [100, 0]}]})",
         "paths/bad.json: points: the anchors and handles run 600 world units; a path may run at "
         "most 400"},
        {R"({"points": [{"position": [0, 0], "handle2": [0, 100]}, {"position": [3, 0],
                        "handle1": [0, 100]}, {"position": [6, 0], "handle1": [0, -100]}]})",
         "paths/bad.json: points: the anchors and handles run 403.045 world units; a path may run "
         "at "
         "most 400"},
        {Points(1001),
         "paths/bad.json: points: 1001 points is outside 2 to 1000 (anchors of the path, in path "
         "order)"},
        {R"({"points": [{"position": [0, 0]}, {"position": [3, 0]}], "resolutoin": 3})",
         "paths/bad.json: resolutoin: unknown field (known: resolution, closed, points)"},
        {R"({"points": [{"position": [0, 0], "handle": [1, 0]}, {"position": [3, 0]}]})",
         "paths/bad.json: points[0].handle: unknown field (known: position, handle1, handle2)"},
    };
    for (const Case& c : cases) {
        // Some texts hold a thousand points, so the trace shows just the start.
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(ParseError(c.text), c.message);
    }
    // The limit is inclusive: 1000 loads, while 1001 is refused above.
    EXPECT_EQ(ParseError(Points(1000)), "") << "the most anchors a path may have";
}

TEST(PathAssetValidationTest, EveryShippedPathPasses) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    // An empty list would let the loop below pass without reading a single path.
    ASSERT_FALSE(PathAsset::List().empty());
    for (const std::string& name : PathAsset::List())
        EXPECT_NO_THROW(PathAsset::Read(name)) << name;
}

}  // namespace
}  // namespace game
