#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/bidi_layout.h"
#include "engine/render/sdl/font_library.h"

namespace engine {
namespace {

constexpr int kPoints = 48;

struct FontLibraryTest : ::testing::Test {
    FontLibrary& fonts = FontLibrary::Instance();
    void SetUp() override {
        if (!fonts.Available()) GTEST_SKIP() << "the game font is not installed";
    }
    // Columns of `s` holding ink, left to right: the shape of a line at a glance.
    static std::vector<bool> InkColumns(SDL_Surface* s) {
        std::vector<bool> ink(static_cast<std::size_t>(s->w), false);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 128) ink[static_cast<std::size_t>(x)] = true;
        }
        SDL_UnlockSurface(s);
        return ink;
    }
};

TEST_F(FontLibraryTest, LinesMeasureAsTheyAreDrawnInEveryScript) {
    for (const char* line : {"Objectif", "Seconde chance\u00a0!", "Điểm cao nhất 4096",
                             "المستوى 12", "أفضل نتيجة 25920", "العب Mergeline"}) {
        SDL_Surface* s = fonts.RenderLine(FontFace::Main, kPoints, 0, line);
        ASSERT_NE(s, nullptr) << line;
        float measured = fonts.LineWidthPerPoint(line) * kPoints;
        EXPECT_NEAR(static_cast<float>(s->w), measured, 0.03f * measured + 2) << line;
        SDL_FreeSurface(s);
    }
}

TEST_F(FontLibraryTest, ArabicIsDrawnJoinedRightToLeft) {
    if (!fonts.Shapes()) GTEST_SKIP() << "SDL_ttf was built without HarfBuzz";
    // What a reader expects: the joined forms in display order, drawn as they are.
    std::vector<BidiRun> runs;
    BidiLayout::VisualRuns("العب", false, runs);
    ASSERT_EQ(runs.size(), 1u);
    TTF_Font* plain = fonts.Get(FontFace::Main, kPoints);
    TTF_SetFontDirection(plain, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(plain, "Zzzz");
    SDL_Surface* expected =
        TTF_RenderUTF8_Blended(plain, runs[0].text.c_str(), {255, 255, 255, 255});
    // What the game used to draw: the letters reversed and left unjoined.
    SDL_Surface* unjoined =
        TTF_RenderUTF8_Blended(plain, "\u0628\u0639\u0644\u0627", {255, 255, 255, 255});
    SDL_Surface* shaped = fonts.RenderLine(FontFace::Main, kPoints, 0, "العب");
    ASSERT_TRUE(expected && unjoined && shaped);
    SDL_Surface* ex = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* un = SDL_ConvertSurfaceFormat(unjoined, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<bool> want = InkColumns(ex), got = InkColumns(shaped), old = InkColumns(un);
    EXPECT_NEAR(shaped->w, ex->w, 2);
    std::size_t same = 0, sameOld = 0;
    for (std::size_t x = 0; x < got.size(); ++x) {
        if (x < want.size() && want[x] == got[x]) ++same;
        if (x < old.size() && old[x] == got[x]) ++sameOld;
    }
    EXPECT_GE(same, got.size() * 9 / 10) << "the shaped line looks like the joined forms";
    EXPECT_LT(sameOld, same) << "and not like the unjoined letters";
    EXPECT_GT(un->w, shaped->w) << "unjoined letters are wider";
    for (SDL_Surface* s : {expected, unjoined, shaped, ex, un})
        SDL_FreeSurface(s);
}

TEST_F(FontLibraryTest, AnOutlinedMultiRunLineIsOneImage) {
    SDL_Surface* fill = fonts.RenderLine(FontFace::Main, kPoints, 0, "المستوى 12");
    SDL_Surface* outlined = fonts.RenderLine(FontFace::Main, kPoints, 3, "المستوى 12");
    ASSERT_TRUE(fill && outlined);
    EXPECT_NEAR(outlined->w, fill->w + 6, 2) << "one outline each side, not one per run";
    SDL_FreeSurface(fill);
    SDL_FreeSurface(outlined);
}

TEST_F(FontLibraryTest, EverySizeAWindowAnimationPassesStaysOpen) {
    // A window growing into view draws its labels at every size on the way, filled and
    // outlined, and again the next time it opens: each size is opened once, not once a frame.
    int before = fonts.FontOpens();
    for (int round = 0; round < 3; ++round) {
        for (int points = 12; points < 72; ++points) {
            ASSERT_NE(fonts.Get(FontFace::Main, points), nullptr);
            ASSERT_NE(fonts.Get(FontFace::Main, points, 2), nullptr);
        }
    }
    EXPECT_LE(fonts.FontOpens() - before, 120);
}

}  // namespace
}  // namespace engine
