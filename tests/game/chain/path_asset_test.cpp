/*
 * Covers the way of a path from JSON to the curve the chain runs on. PathAsset::Parse reads the
 * points, Build turns them into a BezierCurve in a world, and CurveSegmentation samples that into
 * the way the balls follow. The early tests use small texts to check defaults and error messages;
 * the last one loads every listed path and measures its samples against the field and against each
 * other.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "game/chain/curve_segmentation.h"
#include "game/chain/path_asset.h"

namespace game {
namespace {

using nlohmann::json;

// Returns the error text, or an empty string when the JSON parses, which then fails the callers'
// searches for the file name.
std::string ParseError(const json& j) {
    try {
        PathAsset::Parse("paths/broken.json", j);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(PathAssetTest, ParsesPointsWithOptionalHandlesAndBuildsThePath) {
    json j = json::parse(R"({"resolution": 12, "closed": true, "points": [
        {"position": [0, 1], "handle2": [1, 0]},
        {"position": [2, 3], "handle1": [-1, 0], "handle2": [0.5, 0.5]},
        {"position": [4, 1]}]})");
    PathAsset asset = PathAsset::Parse("paths/x.json", j);
    // Build names the curve's object after the asset, so the name is set by hand here.
    asset.name = "x";
    EXPECT_EQ(asset.resolution, 12);
    EXPECT_TRUE(asset.closed);
    ASSERT_EQ(asset.points.size(), 3u);
    EXPECT_EQ(asset.points[0].handle1, engine::Vector2(0, 0));

    engine::World world;
    engine::BezierCurve* curve = asset.Build(world);
    EXPECT_EQ(curve->gameObject().name, "x");
    EXPECT_EQ(curve->resolution, 12);
    EXPECT_TRUE(curve->close());
    ASSERT_EQ(curve->pointCount(), 3);
    // Anchors are indexed from 0 but their objects are named from 1.
    EXPECT_EQ(curve->GetAnchor(1)->gameObject().name, "Point 2");
    EXPECT_EQ(curve->GetAnchor(1)->position(), engine::Vector3(2, 3, 0));
    EXPECT_EQ(curve->GetAnchor(1)->handle1, engine::Vector3(-1, 0, 0));
    EXPECT_EQ(curve->GetAnchor(1)->handle2, engine::Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(curve->GetAnchor(2)->handle2, engine::Vector3::Zero());

    // Defaults: resolution 30, open.
    PathAsset plain = PathAsset::Parse("p", json::parse(R"({"points": [{"position": [0, 0]},
                                                          {"position": [1, 0]}]})"));
    EXPECT_EQ(plain.resolution, 30);
    EXPECT_FALSE(plain.closed);
}

TEST(PathAssetTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // They cover a missing list, a single point, a position that is not a pair, a handle without a
    // position, a bare number as a point, a handle with one coordinate, a zero resolution and a
    // closed flag given as text.
    const Case cases[] = {
        {R"({"resolution": 30})", "points"},
        {R"({"points": [{"position": [0, 0]}]})", "points"},
        {R"({"points": [{"position": [0, 0]}, {"position": "far"}]})", "points[1].position"},
        {R"({"points": [{"position": [0, 0]}, {"handle1": [0, 0]}]})", "points[1].position"},
        {R"({"points": [{"position": [0, 0]}, 7]})", "points[1]"},
        {R"({"points": [{"position": [0, 0], "handle2": [1]}, {"position": [1, 1]}]})",
         "points[0].handle2"},
        {R"({"resolution": 0, "points": [{"position": [0, 0]}, {"position": [1, 1]}]})",
         "resolution"},
        {R"({"closed": "yes", "points": [{"position": [0, 0]}, {"position": [1, 1]}]})", "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message = ParseError(json::parse(c.text));
        EXPECT_NE(message.find("paths/broken.json"), std::string::npos) << message;
        // The colon ties the match to the end of the field path: "points:" is not found in an
        // error for "points[1].position:".
        EXPECT_NE(message.find(std::string(c.field) + ":"), std::string::npos) << message;
    }
}

TEST(PathAssetTest, MissingFileNamesIt) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    try {
        PathAsset::Read("no_such_path");
        FAIL() << "expected an error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("paths/no_such_path.json"), std::string::npos);
    }
}

// Arc length of every chain path sample from the start.
std::vector<float> ArcLengths(const engine::BezierCurve& way) {
    // Entry 0 stays 0 and each later entry adds the straight distance from the sample before it,
    // so samples at x = 0, 3 and 7 give 0, 3 and 7. The link from the last sample back to the
    // first is not included.
    std::vector<float> s(static_cast<std::size_t>(way.pointCount()), 0.0f);
    for (int i = 1; i < way.pointCount(); ++i) {
        s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i - 1)] +
                                         engine::Vector3::Distance(way.GetAnchor(i - 1)->position(),
                                                                   way.GetAnchor(i)->position());
    }
    return s;
}

TEST(PathAssetTest, ShippedPathsFitTheFieldWithTurnsApart) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::vector<std::string> names = PathAsset::List();
    ASSERT_GE(names.size(), 3u);
    int closedCount = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A fresh world for each path keeps the objects of one curve away from the next.
        engine::World world;
        PathAsset asset = PathAsset::Read(name);
        closedCount += asset.closed ? 1 : 0;
        engine::BezierCurve* authored = asset.Build(world);
        // The checks below run on the segmented way, not on the authored anchors, since bends can
        // leave the field between anchors that lie inside it.
        engine::BezierCurve* way = CurveSegmentation::CreateSegmentedCurve(*authored, asset.closed);
        EXPECT_GE(way->length(), 23);  // some 31 balls or more
        EXPECT_LE(way->length(), 40);

        for (int i = 0; i < way->pointCount(); ++i) {
            engine::Vector3 p = way->GetAnchor(i)->position();
            // An ASSERT stops at the first sample outside, so one bad path does not flood the log
            // with failures.
            ASSERT_TRUE(p.x >= -4.0f && p.x <= 4.0f && p.y >= -3.2f && p.y <= 7.2f)
                << "sample " << i << " at " << p.x << ", " << p.y;
        }
        // Samples that are well apart along the path must be apart on screen too, so balls
        // on neighbouring turns never touch. A neighbourhood of 1.6 along the path leaves
        // room for bends of radius 0.5 or more.
        std::vector<float> s = ArcLengths(*way);
        float total = way->length();
        float closest = 1e9f;
        for (int i = 0; i < way->pointCount(); ++i) {
            for (int j = i + 1; j < way->pointCount(); ++j) {
                float along = s[static_cast<std::size_t>(j)] - s[static_cast<std::size_t>(i)];
                // On a closed path the shorter way round counts. With a total of 30, samples at 1
                // and 29 are 28 apart one way but 2 the other; without this, neighbours across the
                // seam would look like touching turns.
                if (asset.closed) along = std::min(along, total - along);
                // A half turn of radius 0.5 is about 1.57 long, so its two ends still count as
                // neighbours and are skipped.
                if (along < 1.6f) continue;
                closest =
                    std::min(closest, engine::Vector3::Distance(way->GetAnchor(i)->position(),
                                                                way->GetAnchor(j)->position()));
            }
        }
        EXPECT_GE(closest, 0.8f);
    }
    // The loop accepts any mix of open and closed paths, so the need for a closed one is checked
    // here.
    EXPECT_GE(closedCount, 1) << "closed mode needs a closed path";
}

}  // namespace
}  // namespace game
