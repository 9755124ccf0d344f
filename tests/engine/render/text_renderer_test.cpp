#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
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

}  // namespace
}  // namespace engine
