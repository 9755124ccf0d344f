#include <gtest/gtest.h>

#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_text.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

struct UiTextTest : UiFixture {
    UIText* text = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // 600 x 300 in the middle: (240, 810) to (840, 1110).
        text = Rect("Label", {}, {600, 300})->gameObject().AddComponent<UIText>();
        text->fontSize = 40;
        text->text = "Play";
    }
};

TEST_F(UiTextTest, AlignmentPlacesLinesInTheRect) {
    float width = TextMetrics::Width("Play") * 40;
    float line = TextMetrics::LineSkip() * 40;
    struct Case {
        TextAnchor anchor;
        float centerX, centerY;  // canvas units
    } cases[] = {
        {TextAnchor::UpperLeft, 240 + width / 2, 1110 - line / 2},
        {TextAnchor::MiddleCenter, 540, 960},
        {TextAnchor::LowerRight, 840 - width / 2, 810 + line / 2},
    };
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        std::vector<UIText::Line> lines;
        text->Layout(text->rectTransform()->rect(), lines);
        ASSERT_EQ(lines.size(), 1u);
        // Layout is relative to the pivot, the rect's centre at (540, 960).
        EXPECT_NEAR(lines[0].center.x + 540, c.centerX, 0.01f);
        EXPECT_NEAR(lines[0].center.y + 960, c.centerY, 0.01f);
    }

    // Drawn once per line, at the line height in world units and coloured by the groups.
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 0, 0, 0.5f);
    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.texts.size(), 1u);
    EXPECT_EQ(ctx.texts[0].text, "Play");
    EXPECT_NEAR(ctx.texts[0].lineHeight, line * 0.5f / 60, 1e-5f);
    EXPECT_NEAR(RecordingContext::ToCanvas(ctx.texts[0].position).x, 540, 0.01f);
    EXPECT_NEAR(RecordingContext::ToCanvas(ctx.texts[0].position).y, 960, 0.05f * 40)
        << "digits centred on the line";
    EXPECT_FLOAT_EQ(ctx.texts[0].color.a, 0.5f);
}

TEST_F(UiTextTest, WrapsAtWordsWithinTheWidthAndKeepsExplicitBreaks) {
    text->text = "Watch an ad to continue your game";
    text->alignment = TextAnchor::UpperLeft;
    std::vector<UIText::Line> lines;
    text->Layout(text->rectTransform()->rect(), lines);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.width, 600 + 0.01f) << l.text;
        EXPECT_EQ(l.text.front() == ' ' || l.text.back() == ' ', false) << l.text;
        joined += (joined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(joined, text->text);
    EXPECT_NEAR(lines[0].center.y - lines[1].center.y, TextMetrics::LineSkip() * 40, 0.01f);

    text->wrap = false;
    text->text = "Best\nscore";
    text->Layout(text->rectTransform()->rect(), lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "score");
    text->text = "Supercalifragilisticexpialidocious";
    text->wrap = true;
    text->rectTransform()->sizeDelta = {200, 300};
    text->Layout(text->rectTransform()->rect(), lines);
    EXPECT_GE(lines.size(), 2u) << "a word wider than the rect breaks between letters";
}

}  // namespace
}  // namespace engine::testing_ui
