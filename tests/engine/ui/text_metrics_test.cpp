/*
 * Checks line breaking on plain strings, with no world or canvas. Widths are in multiples of the
 * font size, and Wrapped() hands back the lines for comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/text_metrics.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

Lines Wrapped(const std::string& text, float ems) {
    Lines out;
    TextMetrics::Wrap(text, ems, out);
    return out;
}

TEST(TextMetricsTest, WrapsOnlyWherePunctuationAndScriptAllow) {
    struct Case {
        std::string text;
        // Zero sets no width limit, so only the explicit line break splits that text.
        float ems;
        Lines lines;
    } cases[] = {
        // A word alone too wide keeps its letters together (the line overflows).
        {"Objectif", 2, {"Objectif"}},
        {"Seconde chance !", 5, {"Seconde", "chance !"}},
        {"Score : 120", 3.5f, {"Score :", "120"}},
        {"« Bonjour » à tous", 5, {"« Bonjour »", "à tous"}},
        {"Quoi\u00a0? Non", 2, {"Quoi\u00a0?", "Non"}},
        {"Best\nscore", 0, {"Best", "score"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrapped(c.text, c.ems), c.lines) << c.text;
    }
}

TEST(TextMetricsTest, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosingMarks) {
    std::string text = "ゲームを終了しますか？";
    float width = TextMetrics::Width(text);
    // Two lines hold at most 0.9 of the text, so at least three are needed.
    Lines lines = Wrapped(text, width * 0.45f);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(TextMetrics::Width(line), width * 0.45f + 1e-4f) << line;
        // A search with rfind limited to position 0 finds only a mark that starts the line.
        EXPECT_NE(line.rfind("？", 0), 0u) << "a line starts with the question mark";
        EXPECT_NE(line.rfind("ー", 0), 0u) << "a line starts with the long vowel mark";
        joined += line;
    }
    // The text has no spaces to drop at a break, so the joined lines must give it back exactly.
    EXPECT_EQ(joined, text);
    EXPECT_TRUE(TextMetrics::FitsWords(text, width * 0.45f));
    EXPECT_FALSE(TextMetrics::FitsWords("Objectif", TextMetrics::Width("Objectif") * 0.9f));
}

}  // namespace
}  // namespace engine
