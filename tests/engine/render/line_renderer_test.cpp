#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/line_renderer.h"

namespace engine {
namespace {

/// Keeps every strip a renderer draws.
struct RecordingContext : DrawContext {
    std::vector<std::vector<StripVertex>> strips;
    std::vector<Sprite> sprites;
    float PixelsPerUnit() const override { return 100; }
    Vector2 ScreenToWorld(Vector2 screen) const override { return screen; }
    void DrawQuad(const Sprite&, const Vector2 (&)[4], Color) override {}
    void DrawStrip(const Sprite& sprite, std::span<const StripVertex> pairs) override {
        strips.emplace_back(pairs.begin(), pairs.end());
        sprites.push_back(sprite);
    }
    void DrawText(const TextRun&) override {}
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Signed area of each quad of a strip (left0, right0, right1, left1).
std::vector<float> QuadAreas(const std::vector<StripVertex>& s) {
    std::vector<float> areas;
    for (std::size_t i = 0; i + 3 < s.size(); i += 2) {
        Vector2 q[4] = {s[i].position, s[i + 1].position, s[i + 3].position, s[i + 2].position};
        float a = 0;
        for (int k = 0; k < 4; ++k)
            a += Cross(q[k], q[(k + 1) % 4]);
        areas.push_back(0.5f * a);
    }
    return areas;
}

struct LineRendererTest : ::testing::Test {
    World world;
    LineRenderer* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    RecordingContext context;

    void Points(std::initializer_list<Vector3> points) {
        std::vector<Vector3> p(points);
        line->SetPositions(p);
    }
};

TEST_F(LineRendererTest, BoundsCoverTheWidestPointInWorldOrLocalSpace) {
    Points({{0, 0, 0}, {4, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    Bounds2D b = line->GetBounds();
    EXPECT_NEAR(b.min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(b.min.y, -0.25f, 1e-5f);
    EXPECT_NEAR(b.max.x, 4.25f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.25f, 1e-5f);

    // Local points follow the object; world points ignore it.
    line->transform().localPosition = {10, 1, 0};
    EXPECT_NEAR(line->GetBounds().min.x, -0.25f, 1e-5f);
    line->useWorldSpace = false;
    line->SetWidth(0.5f, 2);
    b = line->GetBounds();
    EXPECT_NEAR(b.min.x, 9, 1e-5f);  // the widest point sets the margin
    EXPECT_NEAR(b.max.y, 2, 1e-5f);  // 1 + half of 2
    EXPECT_NEAR(line->Length(), 4, 1e-5f);

    line->SetPositionCount(0);
    b = line->GetBounds();
    EXPECT_EQ(b.min, (Vector2{10, 1}));
    EXPECT_EQ(b.max, (Vector2{10, 1}));
}

TEST_F(LineRendererTest, StraightLineIsOneStripWithColoursAndTiledTexture) {
    Points({{0, 0, 0}, {4, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 0.5f);
    line->sprite = Sprite("dash");
    line->tileLength = 2;
    line->textureOffset = 0.25f;
    line->Draw(context);
    ASSERT_EQ(context.strips.size(), 1u);
    const auto& s = context.strips[0];
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(context.sprites[0], Sprite("dash"));
    // Left edge first: the left of a line running along +x is +y.
    EXPECT_NEAR(s[0].position.y, 0.25f, 1e-5f);
    EXPECT_NEAR(s[1].position.y, -0.25f, 1e-5f);
    EXPECT_NEAR(s[2].position.x, 4, 1e-5f);
    EXPECT_EQ(s[0].v, 0);
    EXPECT_EQ(s[1].v, 1);
    EXPECT_NEAR(s[0].u, 0.25f, 1e-5f);
    EXPECT_NEAR(s[2].u, 2.25f, 1e-5f);  // 4 units of 2-unit tiles, offset a quarter
    EXPECT_EQ(s[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(s[3].color, Color(0, 0, 1, 0.5f));

    // Stretched: one picture over the whole line.
    line->tileLength = 0;
    line->textureOffset = 0;
    context.strips.clear();
    line->Draw(context);
    EXPECT_NEAR(context.strips[0][2].u, 1, 1e-5f);
}

TEST_F(LineRendererTest, WidthCurveRunsByLengthAlongABentLine) {
    // Bent at a quarter of the length; the last leg is vertical.
    Points({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    line->SetWidth(0.2f, 1.0f);
    line->Draw(context);
    const auto& s = context.strips[0];
    ASSERT_EQ(s.size(), 6u);
    EXPECT_NEAR(Vector2::Distance(s[0].position, s[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(Vector2::Distance(s[2].position, s[3].position), 0.4f, 1e-5f);
    EXPECT_NEAR(Vector2::Distance(s[4].position, s[5].position), 1.0f, 1e-5f);
    EXPECT_NEAR(s[4].position.x, 0.5f, 1e-5f);  // the left of an upward leg is -x
    for (float a : QuadAreas(s))
        EXPECT_GT(a, 0) << "no quad may fold over";
}

TEST_F(LineRendererTest, RoundCapsCloseBothEndsWithoutFolding) {
    Points({{0, 0, 0}, {4, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->numCapVertices = 10;
    line->Draw(context);
    ASSERT_EQ(context.strips.size(), 1u);
    const auto& s = context.strips[0];
    // Each cap adds 5 chords (10 vertices) to the 2 stations of the line.
    ASSERT_EQ(s.size(), 24u);
    float area = 0;
    for (float a : QuadAreas(s)) {
        EXPECT_GE(a, -1e-6f);
        area += a;
    }
    // A 4 × 0.5 rectangle plus a circle of radius 0.25, drawn as 22-gon halves.
    float r = 0.25f, exact = 4 * 0.5f + Mathf::Pi * r * r;
    EXPECT_NEAR(area, exact, exact * 0.01f);
    float minX = 1e9f, maxX = -1e9f;
    for (const StripVertex& v : s) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        // Every vertex lies on or inside the capsule.
        float dx = v.position.x < 0 ? v.position.x : (v.position.x > 4 ? v.position.x - 4 : 0);
        EXPECT_LE(std::hypot(dx, v.position.y), r + 1e-5f);
    }
    EXPECT_LT(minX, -0.24f);
    EXPECT_GT(maxX, 4.24f);
    // The texture runs on into the caps.
    EXPECT_LT(s.front().u, 0);
    EXPECT_GT(s.back().u, 4);
}

TEST_F(LineRendererTest, ZeroLengthLineIsARoundDotOnlyWithCaps) {
    Points({{1, 1, 0}, {1, 1, 0}});
    line->SetWidth(0.4f, 0.4f);
    line->Draw(context);
    EXPECT_TRUE(context.strips.empty()) << "a bare point has no area";

    line->numCapVertices = 9;
    line->Draw(context);
    ASSERT_EQ(context.strips.size(), 1u);
    float area = 0;
    for (float a : QuadAreas(context.strips[0]))
        area += a;
    EXPECT_NEAR(area, Mathf::Pi * 0.04f, 0.04f * Mathf::Pi * 0.03f);

    line->startColor = line->endColor = Color::Clear();
    context.strips.clear();
    line->Draw(context);
    EXPECT_TRUE(context.strips.empty()) << "a transparent line is skipped";
}

}  // namespace
}  // namespace engine
