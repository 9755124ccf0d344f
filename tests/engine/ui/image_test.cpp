/*
 * Draws one 400 × 200 picture in its different modes into a RecordingContext and checks the
 * recorded geometry rather than pixels. Of reduces a recording to its bounding box and picture
 * range, which suits straight fills and borders, while Covered tests single points, which a radial
 * shape needs. Positions are converted to canvas units with y upwards, whereas picture coordinates
 * have v downwards, so top and bottom swap between the two.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/image.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Canvas-unit box and picture-coordinate ranges of everything drawn.
struct Extent {
    // Starts inside out, so the first point added sets both ends. An extent that received nothing
    // keeps lo above hi.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    Vector2 uvLo{1e9f, 1e9f}, uvHi{-1e9f, -1e9f};
    // Takes a world position as recorded and converts it, so the expected numbers can be written
    // in canvas units.
    void Add(Vector2 world) {
        Vector2 p = RecordingContext::ToCanvas(world);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    void AddUv(float u, float v) {
        uvLo = {std::min(uvLo.x, u), std::min(uvLo.y, v)};
        uvHi = {std::max(uvHi.x, u), std::max(uvHi.y, v)};
    }
};

Extent Of(const RecordingContext& ctx) {
    Extent e;
    for (const auto& q : ctx.quads) {
        for (const Vector2& c : q.corners)
            e.Add(c);
        // Quads contribute no picture coordinates of their own here, so each one counts as showing
        // the whole picture, 0 to 1 both ways.
        e.AddUv(0, 0);
        e.AddUv(1, 1);
    }
    for (const auto& s : ctx.strips) {
        for (const StripVertex& v : s.vertices) {
            e.Add(v.position);
            e.AddUv(v.u, v.v);
        }
    }
    return e;
}

struct ImageTest : UiFixture {
    Image* image = nullptr;
    void SetUp() override {
        // The base set-up runs first, since AddImage relies on what the fixture prepares.
        UiFixture::SetUp();
        // 400 x 200 in the middle of the canvas: (340, 860) to (740, 1060).
        image = AddImage("Image", {}, {400, 200});
        image->sprite = Sprite("ring");
    }
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: 0 is left or bottom and 1 is right or top.
    int origin;
    float amount;
    Vector2 lo, hi;      // canvas units
    Vector2 uvLo, uvHi;  // strip picture coordinates (v down)
};

TEST_F(ImageTest, LinearFillsDrawTheirPartOfTheRectAndPicture) {
    using M = Image::FillMethod;
    // A quarter of 400 is 100 units, so from the left x runs 340 to 440 and u 0 to 0.25. For
    // vertical fills v runs the other way: the bottom half of the rect, y 860 to 960, shows v 0.5
    // to 1.
    const FillCase cases[] = {
        {"a quarter from the left",
         M::Horizontal,
         0,
         0.25f,
         {340, 860},
         {440, 1060},
         {0, 0},
         {0.25f, 1}},
        {"a quarter from the right",
         M::Horizontal,
         1,
         0.25f,
         {640, 860},
         {740, 1060},
         {0.75f, 0},
         {1, 1}},
        {"half from the bottom", M::Vertical, 0, 0.5f, {340, 860}, {740, 960}, {0, 0.5f}, {1, 1}},
        {"half from the top", M::Vertical, 1, 0.5f, {340, 960}, {740, 1060}, {0, 0}, {1, 0.5f}},
        {"clamped above one", M::Horizontal, 0, 3.0f, {340, 860}, {740, 1060}, {0, 0}, {1, 1}},
    };
    image->type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        RecordingContext ctx = Draw();
        // Either kind of output is accepted, but just one piece, so a fill cannot pass by drawing
        // the picture in overlapping parts.
        ASSERT_EQ(ctx.quads.size() + ctx.strips.size(), 1u) << c.name;
        Extent e = Of(ctx);
        EXPECT_NEAR(e.lo.x, c.lo.x, 0.01f) << c.name;
        EXPECT_NEAR(e.lo.y, c.lo.y, 0.01f) << c.name;
        EXPECT_NEAR(e.hi.x, c.hi.x, 0.01f) << c.name;
        EXPECT_NEAR(e.hi.y, c.hi.y, 0.01f) << c.name;
        EXPECT_NEAR(e.uvLo.x, c.uvLo.x, 1e-4f) << c.name;
        EXPECT_NEAR(e.uvLo.y, c.uvLo.y, 1e-4f) << c.name;
        EXPECT_NEAR(e.uvHi.x, c.uvHi.x, 1e-4f) << c.name;
        EXPECT_NEAR(e.uvHi.y, c.uvHi.y, 1e-4f) << c.name;
    }
    image->fillAmount = 0;
    RecordingContext none = Draw();
    EXPECT_TRUE(none.quads.empty() && none.strips.empty()) << "an empty fill draws nothing";
}

// Is a canvas point inside any triangle drawn (strip quads split as the backend splits them)?
bool Covered(const RecordingContext& ctx, Vector2 point) {
    // Cross product whose sign tells on which side of the line from a to b the point p lies; zero
    // means on the line.
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    auto inside = [&](Vector2 a, Vector2 b, Vector2 c) {
        float d1 = side(a, b, point), d2 = side(b, c, point), d3 = side(c, a, point);
        // Mixed signs mean the point is outside. Testing for both signs accepts triangles of
        // either winding, and a point on an edge counts as inside.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    };
    for (const auto& s : ctx.strips) {
        // Vertices come in left and right pairs, so a step of 2 moves on by one pair and
        // neighbouring quads share an edge. A strip with fewer than four vertices is skipped.
        for (std::size_t i = 0; i + 3 < s.vertices.size(); i += 2) {
            Vector2 l0 = RecordingContext::ToCanvas(s.vertices[i].position);
            Vector2 r0 = RecordingContext::ToCanvas(s.vertices[i + 1].position);
            Vector2 l1 = RecordingContext::ToCanvas(s.vertices[i + 2].position);
            Vector2 r1 = RecordingContext::ToCanvas(s.vertices[i + 3].position);
            // Both triangles share the diagonal from l0 to r1.
            if (inside(l0, r0, r1) || inside(l0, r1, l1)) return true;
        }
    }
    return false;
}

TEST_F(ImageTest, RadialFillSweepsFromItsOriginThroughTheCorners) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    auto coveredAt = [&](const RecordingContext& ctx, float degrees) {
        float a = degrees * 3.14159265f / 180;
        // Inside the rect, 90 % of the way to its edge in that direction.
        Vector2 d{std::cos(a), std::sin(a)};
        // The larger ratio belongs to the edge met first. At 0 degrees k = 0.9 × 200 = 180, giving
        // the point (720, 960); at 90 degrees k = 0.9 × 100 = 90, giving (540, 1050).
        float k = 0.9f / std::max(std::fabs(d.x) / 200, std::fabs(d.y) / 100);
        return Covered(ctx, Vector2{540, 960} + d * k);
    };
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        // Angles start at the right and grow anticlockwise. A quarter clockwise from the top
        // therefore covers 90 down to 0, so 10 is filled and -10 is not. Three quarters clockwise
        // from the left run from 180 down to -90. The samples stay 10 degrees off the limits to
        // avoid edge rounding.
        std::vector<float> in, out;  // directions (degrees) filled and not
    } cases[] = {
        {Image::Origin::RadialTop, true, 0.25f, {80, 45, 10}, {100, -10, 180, 270}},
        {Image::Origin::RadialBottom, false, 0.5f, {-80, 0, 45, 80}, {100, 180, 260}},
        {Image::Origin::RadialLeft, true, 0.75f, {170, 90, 0, -80}, {-100, 190}},
    };
    for (const Case& c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        RecordingContext ctx = Draw();
        ASSERT_FALSE(ctx.strips.empty());
        for (float d : c.in)
            EXPECT_TRUE(coveredAt(ctx, d)) << c.origin << " at " << d;
        for (float d : c.out)
            EXPECT_FALSE(coveredAt(ctx, d)) << c.origin << " at " << d;
        // The picture follows the shape: the top-right corner of the rect is the picture's.
        for (const auto& s : ctx.strips) {
            for (const StripVertex& v : s.vertices) {
                Vector2 p = RecordingContext::ToCanvas(v.position);
                // Undoes the placement of the rect: its corner (740, 1060) gives u = 1 and v = 0.
                // Checking this at every vertex shows that a partial fill cuts the picture and
                // does not squeeze it.
                EXPECT_NEAR(v.u, (p.x - 340) / 400, 1e-4f);
                EXPECT_NEAR(v.v, 1 - (p.y - 860) / 200, 1e-4f);
            }
        }
    }
    image->fillAmount = 1;
    RecordingContext full = Draw();
    EXPECT_EQ(full.quads.size(), 1u) << "a full fill is the plain picture";
}

TEST_F(ImageTest, PreserveAspectFitsThePictureAndSlicedKeepsItsBorders) {
    image->preserveAspect = true;
    // The expected piece is 200 × 200: the full height is kept and the width shrinks around the
    // centre at 540, giving x 440 to 640.
    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.quads.size(), 1u);
    Extent e = Of(ctx);
    EXPECT_NEAR(e.lo.x, 440, 0.01f);
    EXPECT_NEAR(e.hi.x, 640, 0.01f);
    EXPECT_NEAR(e.hi.y - e.lo.y, 200, 0.01f);

    image->type = Image::Type::Sliced;
    // The border is a size on the canvas, while the fraction is a share of the picture. A corner
    // piece thus measures 32 × 32 units and shows a quarter of the picture each way.
    image->sliceBorder = 32;
    image->sliceFraction = 0.25f;
    ctx = Draw();
    ASSERT_EQ(ctx.strips.size(), 9u) << "nine pieces, each a part of the picture";
    Extent corner;
    // The first strip is the bottom-left piece. As v runs downwards, its picture range is u 0 to
    // 0.25 and v 0.75 to 1.
    for (const StripVertex& v : ctx.strips[0].vertices) {
        corner.Add(v.position);
        corner.AddUv(v.u, v.v);
    }
    EXPECT_NEAR(corner.hi.x - corner.lo.x, 32, 0.01f);
    EXPECT_NEAR(corner.hi.y - corner.lo.y, 32, 0.01f);
    EXPECT_NEAR(corner.uvHi.x, 0.25f, 1e-4f);
    EXPECT_NEAR(corner.uvLo.y, 0.75f, 1e-4f) << "the bottom-left piece is the picture's bottom";
}

TEST_F(ImageTest, RoundedPanelsStayInsideTheRectWithRoundCornersAndSoftEdges) {
    image->type = Image::Type::Rounded;
    image->cornerRadius = 40;
    image->color = Color(0.2f, 0.4f, 0.8f);
    RecordingContext ctx = Draw();
    ASSERT_FALSE(ctx.strips.empty());
    EXPECT_TRUE(ctx.quads.empty());
    Extent e = Of(ctx);
    // One output pixel is two canvas units; the soft edge is centred on the true edge.
    EXPECT_NEAR(e.lo.x, 339, 0.01f);
    EXPECT_NEAR(e.hi.y, 1061, 0.01f);
    float nearestToCorner = 1e9f;
    bool opaque = false, clear = false;
    for (const auto& s : ctx.strips) {
        EXPECT_TRUE(s.sprite.empty()) << "plain geometry, no picture";
        for (const StripVertex& v : s.vertices) {
            Vector2 p = RecordingContext::ToCanvas(v.position);
            nearestToCorner = std::min(nearestToCorner, Vector2::Distance(p, {340, 860}));
            opaque = opaque || v.color == image->color;
            clear = clear || v.color.a == 0;
        }
    }
    // The arc passes 40 × (√2 − 1) ≈ 16.6 units from the square corner.
    EXPECT_GT(nearestToCorner, 15);
    EXPECT_LT(nearestToCorner, 18);
    EXPECT_TRUE(opaque && clear) << "a body in the colour and an edge fading to clear";

    // Corners never exceed half the short side; outline and shadow add their own bands.
    image->cornerRadius = 5000;
    image->outlineWidth = 6;
    image->outlineColor = Color::White();
    image->shadowColor = Color(0, 0, 0, 0.5f);
    ctx = Draw();
    bool white = false, shadow = false;
    for (const auto& s : ctx.strips) {
        for (const StripVertex& v : s.vertices) {
            // Exact comparison works because some vertices carry the outline or shadow colour
            // unfaded.
            white = white || v.color == Color::White();
            shadow = shadow || v.color == Color(0, 0, 0, 0.5f);
        }
    }
    EXPECT_TRUE(white && shadow);
    Extent pill = Of(ctx);
    // Without a shadow the soft edge ends at x = 339, and 8 more units of spread allow 331; the
    // 0.01 absorbs float rounding.
    EXPECT_GE(pill.lo.x, 339 - 8 - 0.01f) << "shadow spreads by its softness, no further";
}

}  // namespace
}  // namespace engine::testing_ui
