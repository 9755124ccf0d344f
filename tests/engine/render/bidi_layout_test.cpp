#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/bidi_layout.h"

namespace engine {
namespace {

struct Expected {
    std::string text;
    bool rightToLeft;
};

std::vector<Expected> Runs(const std::string& line) {
    std::vector<BidiRun> runs;
    BidiLayout::VisualRuns(line, true, runs);
    std::vector<Expected> out;
    for (const BidiRun& r : runs)
        out.push_back({r.text, r.rightToLeft});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.text == b.text && a.rightToLeft == b.rightToLeft;
}
void PrintTo(const Expected& e, std::ostream* os) {
    *os << (e.rightToLeft ? "RTL \"" : "LTR \"") << e.text << "\"";
}

TEST(BidiLayoutTest, RunsComeInDisplayOrderWithNumbersReadingLeftToRight) {
    struct Case {
        std::string line;
        std::vector<Expected> runs;  // left to right on screen
    } cases[] = {
        {"Score 120", {{"Score 120", false}}},
        // An Arabic paragraph reads from the right: its number is shown on the left, digits in
        // their own order.
        {"المستوى 12", {{"12", false}, {"المستوى ", true}}},
        {"أفضل نتيجة 4096", {{"4096", false}, {"أفضل نتيجة ", true}}},
        // A Latin word inside Arabic keeps its letters' order and its place in the sentence.
        {"العب Mergeline الآن", {{" الآن", true}, {"Mergeline", false}, {"العب ", true}}},
        // A Latin paragraph with an Arabic word: the word alone is turned.
        {"Play العب now", {{"Play ", false}, {"العب", true}, {" now", false}}},
        // Spaces at the end stay at the paragraph's end (the right of an Arabic line's start).
        {"العب ", {{"العب ", true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Runs(c.line), c.runs) << c.line;
    }
    EXPECT_TRUE(BidiLayout::HasRightToLeft("1 العب"));
    EXPECT_FALSE(BidiLayout::HasRightToLeft("Điểm cao nhất 12"));
    EXPECT_FALSE(BidiLayout::HasRightToLeft("\xff\xfe broken"));
}

TEST(BidiLayoutTest, RunsNameTheirScriptForTheShaper) {
    std::vector<BidiRun> runs;
    BidiLayout::VisualRuns("المستوى 12", true, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].script, "Zzzz") << "digits alone belong to no script";
    EXPECT_EQ(runs[1].script, "Arab");
    BidiLayout::VisualRuns("Mục tiêu", true, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].script, "Latn");
}

TEST(BidiLayoutTest, WithoutAShaperArabicComesJoinedInDisplayOrder) {
    std::vector<BidiRun> runs;
    // alef, lam, ain, beh: drawn left to right as final beh, medial ain, initial lam, alef.
    BidiLayout::VisualRuns("العب 7", false, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "7");
    EXPECT_EQ(runs[1].text, " \uFE90\uFECC\uFEDF\uFE8D");
    // Brackets are mirrored in a right-to-left run.
    BidiLayout::VisualRuns("(العب)", false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text.front(), '(');
    EXPECT_EQ(runs[0].text.back(), ')');
}

}  // namespace
}  // namespace engine
