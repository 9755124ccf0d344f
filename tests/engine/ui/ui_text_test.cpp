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
}

// Every line of `text` as laid out in its rect, and the size it is drawn at.
struct Laid {
    std::vector<std::string> lines;
    float size = 0;
    Vector2 extent;
};
Laid LayOut(UIText& text, Vector2 box, float fontSize, const std::string& value) {
    text.text = value;
    text.fontSize = fontSize;
    text.rectTransform()->sizeDelta = box;
    UiRect rect = text.rectTransform()->rect();
    std::vector<UIText::Line> lines;
    text.Layout(rect, lines);
    Laid out;
    for (const auto& l : lines)
        out.lines.push_back(l.text);
    out.size = text.FittedFontSize(rect);
    out.extent = text.LaidOutSize(rect);
    return out;
}

TEST_F(UiTextTest, TooBigATextShrinksBeforeItWrapsAndNeverBreaksAWord) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        Vector2 box;
        float fontSize;
        std::string text;
        Lines lines;
        bool shrunk;
    } cases[] = {
        // The top bar's goal label: shrinks on one line, never "Object" / "if".
        {"one word too wide", {150, 100}, 40, "Objectif", {"Objectif"}, true},
        {"a little too wide", {760, 120}, 78, "Seconde chance !", {"Seconde chance !"}, true},
        // A paragraph in a tall box wraps at its own size.
        {"a paragraph", {600, 300}, 40, "Watch an ad to continue your game", {}, false},
        // French punctuation stays with its word, by a plain or a no-break space.
        {"plain space before !",
         {330, 400},
         60,
         "Seconde chance !",
         {"Seconde", "chance !"},
         false},
        {"no-break space",
         {330, 400},
         60,
         "Seconde chance\u00a0!",
         {"Seconde", "chance\u00a0!"},
         false},
        {"narrow no-break space",
         {330, 400},
         60,
         "Tu es prêt\u202f? Oui",
         {"Tu es", "prêt\u202f? Oui"},
         false},
        // Too long even at the smallest size: whole, overflowing, at that size.
        {"a word too long",
         {200, 300},
         40,
         "Supercalifragilisticexpialidocious",
         {"Supercalifragilisticexpialidocious"},
         true},
    };
    for (const Case& c : cases) {
        Laid laid = LayOut(*text, c.box, c.fontSize, c.text);
        if (!c.lines.empty()) {
            EXPECT_EQ(laid.lines, c.lines) << c.what;
        }
        EXPECT_EQ(laid.size < c.fontSize, c.shrunk) << c.what << ": " << laid.size;
        EXPECT_GE(laid.size, c.fontSize * text->minFontScale - 1e-3f) << c.what;
        std::string joined;
        for (const auto& l : laid.lines)
            joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, c.text) << c.what << ": no word was cut";
        if (std::string(c.what) != "a word too long") {
            EXPECT_LE(laid.extent.x, c.box.x + 0.01f) << c.what;
            EXPECT_LE(laid.extent.y, c.box.y + 0.01f) << c.what;
        }
    }

    // Without shrinking the old behaviour stays: the size is kept and the text overflows.
    text->shrinkToFit = false;
    Laid kept = LayOut(*text, {150, 100}, 40, "Objectif");
    EXPECT_EQ(kept.size, 40);
    EXPECT_EQ(kept.lines, (Lines{"Objectif"}));
}

TEST_F(UiTextTest, ArabicWrapsInReadingOrderWithItsFirstWordsOnTop) {
    // Wrapped before it is ordered for display: the first line holds the first words, as an
    // Arabic reader reads from the top; each line is turned on its own when drawn.
    text->shrinkToFit = false;
    Laid laid = LayOut(*text, {330, 400}, 60, "اسحب للتصويب واترك للإطلاق 25");
    ASSERT_GE(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines.front().rfind("اسحب", 0), 0u) << laid.lines.front();
    EXPECT_NE(laid.lines.back().find("25"), std::string::npos) << laid.lines.back();
    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.texts.size(), laid.lines.size());
    EXPECT_EQ(ctx.texts[0].text, laid.lines.front());
    EXPECT_GT(ctx.texts[0].position.y, ctx.texts[1].position.y);
}

}  // namespace
}  // namespace engine::testing_ui
