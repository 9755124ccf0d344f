// The skins at phone size: every ball skin keeps the number as easy to read as the classic
// ball does, on every value's colours, and no two skins look alike.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/math/color.h"
#include "engine/render/sprite_painter.h"
#include "game/chain/game_config.h"
#include "game/skins/skins_catalog.h"
#include "scenes/palette.h"

namespace game {
namespace {

struct SkinReadabilityTest : ::testing::Test {
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
};

struct Rgb {
    double r, g, b;
};

// One picture as the renderer draws it: white-based pixels times the tint, over what is below.
struct Picture {
    int size;
    std::vector<std::uint32_t> pixels;
    Picture(const engine::Sprite& s, int n) : size(n) {
        if (s) pixels = engine::SpritePainter::Paint(s.name, n);
    }
    void Over(std::vector<Rgb>& below, engine::Color tint) const {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            std::uint32_t p = pixels[i];
            double a = ((p >> 24) & 0xff) / 255.0 * tint.a;
            Rgb c{((p >> 16) & 0xff) / 255.0 * tint.r, ((p >> 8) & 0xff) / 255.0 * tint.g,
                  (p & 0xff) / 255.0 * tint.b};
            below[i] = {below[i].r + (c.r - below[i].r) * a, below[i].g + (c.g - below[i].g) * a,
                        below[i].b + (c.b - below[i].b) * a};
        }
    }
};

std::vector<Rgb> BallOf(const SpritePair& pair, engine::Color body, int n) {
    engine::Color field = scenes::Palette::Background;
    std::vector<Rgb> out(static_cast<std::size_t>(n) * n, Rgb{field.r, field.g, field.b});
    Picture(pair.Background, n).Over(out, body);
    Picture(pair.Foreground, n).Over(out, engine::Color::White());
    return out;
}

double Luminance(Rgb c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Rgb a, Rgb b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the number with what lies under it, in the box a number up to three digits
// covers: the tenth percentile, so a few busy pixels do not decide it.
double NumberContrast(const SpritePair& pair, const DigitStruct& digit) {
    const int n = 64;
    std::vector<Rgb> ball = BallOf(pair, digit.BlockColor, n);
    Rgb text{digit.TextColor.r, digit.TextColor.g, digit.TextColor.b};
    std::vector<double> ratios;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            double x = (i + 0.5) * 2 / n - 1, y = 1 - (j + 0.5) * 2 / n;
            if (std::abs(x) < 0.6 && std::abs(y) < 0.3)
                ratios.push_back(Contrast(text, ball[static_cast<std::size_t>(j) * n + i]));
        }
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 10];
}

TEST_F(SkinReadabilityTest, EverySkinKeepsTheNumberAsReadableAsTheClassicBall) {
    SkinsCatalog catalog = SkinsCatalog::Read();
    std::vector<Item> balls = catalog.OfKind(ItemKind::Ball);
    const SpritePair classic = balls.front().spritePair;
    for (const DigitStruct& digit : GameConfig::Shared().Digits.AllDigits) {
        double base = NumberContrast(classic, digit);
        for (const Item& skin : balls) {
            double c = NumberContrast(skin.spritePair, digit);
            EXPECT_GE(c, base * 0.85) << skin.itemName << " on " << digit.Value << ": " << c
                                      << " against the classic " << base;
        }
    }
}

TEST_F(SkinReadabilityTest, NoTwoSkinsLookAlikeAtPhoneSize) {
    // A chain ball is about 40 px across on a 540 px wide screen.
    const int n = 40;
    SkinsCatalog catalog = SkinsCatalog::Read();
    std::vector<Item> balls = catalog.OfKind(ItemKind::Ball);
    const engine::Color tint = GameConfig::Shared().Digits.AllDigits[2].BlockColor;
    std::vector<std::vector<Rgb>> looks;
    for (const Item& skin : balls)
        looks.push_back(BallOf(skin.spritePair, tint, n));
    double least = 1e9;
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            double sum = 0;
            for (std::size_t i = 0; i < looks[a].size(); ++i)
                sum += std::abs(looks[a][i].r - looks[b][i].r) +
                       std::abs(looks[a][i].g - looks[b][i].g) +
                       std::abs(looks[a][i].b - looks[b][i].b);
            double mean = sum / (3.0 * static_cast<double>(looks[a].size()));
            least = std::min(least, mean);
            EXPECT_GE(mean, 0.02) << balls[a].itemName << " and " << balls[b].itemName;
        }
    }
    std::printf("closest two ball skins differ by %.3f per channel\n", least);
}

}  // namespace
}  // namespace game
