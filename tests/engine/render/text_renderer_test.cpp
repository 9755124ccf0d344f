#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/draw_context.h"
#include "engine/render/text_renderer.h"

namespace engine {
namespace {

struct TextRendererTest : ::testing::Test {
    World world;
    TextRenderer* text = world.CreateObject("Text")->AddComponent<TextRenderer>();
};

TEST_F(TextRendererTest, BoundsGrowWithTextLinesAndScale) {
    text->fontSize = 0.5f;
    // Whole strings moved in: GCC 12 at -O3 warns falsely (-Wrestrict) on assigning literals
    // to a string that already holds text.
    text->text = std::string("8");
    Vector2 one = text->GetBounds().Size();
    EXPECT_GT(one.x, 0.1f);
    EXPECT_NEAR(one.y, 0.5f, 1e-5f);  // one line is fontSize high

    text->text = std::string("8888");
    Vector2 four = text->GetBounds().Size();
    EXPECT_NEAR(four.x, 4 * one.x, 0.05f);

    text->text = std::string("1\n28");  // a split number: two lines, as wide as its widest
    text->lineSpacing = 0.8f;
    Vector2 split = text->GetBounds().Size();
    EXPECT_NEAR(split.y, 0.5f + 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(split.x, 2 * one.x, 0.05f);

    text->transform().localScale = {2, 2, 1};
    text->transform().localPosition = {3, 1, 0};
    Bounds2D b = text->GetBounds();
    EXPECT_NEAR(b.Size().y, 2 * split.y, 1e-4f);
    EXPECT_NEAR(b.Center().x, 3, 1e-4f);
}

TEST_F(TextRendererTest, EmptyTextHasAnEmptyBox) {
    text->transform().localPosition = {1, 2, 0};
    Bounds2D b = text->GetBounds();
    EXPECT_EQ(b.Size(), (Vector2{0, 0}));
    EXPECT_EQ(b.Center(), (Vector2{1, 2}));
}

// Keeps the last text run it was given.
class RunCatcher : public DrawContext {
public:
    TextRun last;
    float PixelsPerUnit() const override { return 100; }
    Vector2 ScreenToWorld(Vector2 screen) const override { return screen; }
    void DrawQuad(const Sprite&, const Vector2 (&)[4], Color) override {}
    void DrawStrip(const Sprite&, std::span<const StripVertex>) override {}
    void DrawText(const TextRun& run) override { last = run; }
};

TEST_F(TextRendererTest, OutlineFadesWithTheText) {
    text->text = std::string("16");
    text->outlineWidth = 0.05f;
    text->outlineColor = Color{0.2f, 0.2f, 0.2f, 0.8f};
    text->color = Color{1, 1, 1, 0.25f};
    RunCatcher catcher;
    text->Draw(catcher);
    EXPECT_FLOAT_EQ(catcher.last.outlineColor.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(catcher.last.outlineColor.r, 0.2f);
    EXPECT_FLOAT_EQ(catcher.last.color.a, 0.25f);
}

}  // namespace
}  // namespace engine
