// What a player sees of a level at phone size (540 x 960): every part of the field stays
// below the top bar and on screen, the numbers on chain balls are large and on one line, and
// the colours of values that can meet in one level are far apart.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/band_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sdl/font_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/level/level_list.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

struct ScreenBox {
    float left, top, right, bottom;  // pixels, y down
    bool Overlaps(const ScreenBox& o, float margin = 0) const {
        return left < o.right - margin && right > o.left + margin && top < o.bottom - margin &&
               bottom > o.top + margin;
    }
};

struct FieldReadabilityTest : LevelSceneFixture {
    void Play(int levelIndex) {
        store.SetInt("Level.", levelIndex);
        Launch();
        IntoPlay();
        Frames(240);  // the chain has come in, the start burst is over
    }
    engine::Camera& Cam() { return *engine::Camera::MainIn(*world); }
    ScreenBox ToScreen(const engine::Bounds2D& b) {
        engine::Vector2 a = Cam().WorldToScreenPoint({b.min.x, b.max.y, 0});
        engine::Vector2 c = Cam().WorldToScreenPoint({b.max.x, b.min.y, 0});
        return {a.x, a.y, c.x, c.y};
    }
    ScreenBox UiBox(const std::string& name) {
        engine::GameObject* o = engine::EventSystem::Find(*world)->FindUiObject(name);
        if (!o) ADD_FAILURE() << "no " << name;
        engine::Vector2 c[4];
        o->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
        ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
        for (engine::Vector2 p : c) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
        return box;
    }
    float PixelsPerUnit() {
        return Cam().WorldToScreenPoint({0, 0, 0}).y - Cam().WorldToScreenPoint({0, 1, 0}).y;
    }
};

// The top bar's three boxes; a glow or an outline may touch them by a pixel or two.
constexpr float kTouch = 2;
constexpr float kGlowSeen = 0.7f;  // share of a glow's box that shows

TEST_F(FieldReadabilityTest, NothingOfTheFieldSitsUnderTheTopBarOrOffScreen) {
    std::vector<LevelParams> levels = LevelList::Read();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        Play(static_cast<int>(i));
        const ScreenBox bar[] = {UiBox("Pause Button"), UiBox("Target"), UiBox("Score")};
        auto check = [&](const ScreenBox& box, const std::string& what) {
            for (const ScreenBox& b : bar)
                EXPECT_FALSE(box.Overlaps(b, kTouch))
                    << what << " at " << box.left << ", " << box.top << " .. " << box.right << ", "
                    << box.bottom << " under the top bar";
            EXPECT_TRUE(box.left >= -kTouch && box.right <= 540 + kTouch && box.top >= -kTouch)
                << what << " off screen at " << box.left << ", " << box.top;
        };
        for (engine::SpriteRenderer* r : world->FindObjectsOfType<engine::SpriteRenderer>()) {
            if (!r->enabled() || r->color.a <= 0.01f || r->size.x <= 0) continue;
            engine::Bounds2D b = r->GetBounds();
            // A glow's sprite fades out well inside its box: the visible halo is what counts.
            if (r->gameObject().name == "Glow") {
                engine::Vector2 c = b.Center(), h = b.Size() * (0.5f * kGlowSeen);
                b = {c - h, c + h};
            }
            check(ToScreen(b), r->gameObject().name);
        }
        for (engine::TextRenderer* r : world->FindObjectsOfType<engine::TextRenderer>()) {
            if (r->enabled() && !r->text.empty())
                check(ToScreen(r->GetBounds()), "text " + r->text);
        }
        // A band is checked along its centre line, as wide as it is drawn.
        for (engine::BandRenderer* band : world->FindObjectsOfType<engine::BandRenderer>()) {
            if (!band->enabled()) continue;
            float half = band->width * 0.5f;
            for (engine::Vector2 p : band->SampleCentreLine())
                check(ToScreen({{p.x - half, p.y - half}, {p.x + half, p.y + half}}),
                      band->gameObject().name);
        }
    }
}

// Digit height in pixels of a text as the canvas draws it: the font's digit height at the
// size the line is rendered at.
float DigitPixels(const engine::TextRenderer& text, float pixelsPerUnit) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    float line = text.fontSize * text.transform().LossyScale().y * pixelsPerUnit;
    float em = line / fonts.LineSkipPerPoint();
    int points = std::max(1, static_cast<int>(std::lround(em)));
    auto m = fonts.MetricsOf(engine::FontFace::Main, points);
    return static_cast<float>(m.capHeight) * em / static_cast<float>(points);
}

TEST_F(FieldReadabilityTest, ChainBallNumbersAreLargeAndOnOneLine) {
    if (!engine::FontLibrary::Instance().Available()) GTEST_SKIP() << "no game font";
    Play(0);
    auto* chain = Find<BallsMovementAndGenerator>();
    ASSERT_NE(chain, nullptr);
    ASSERT_GE(chain->Objects.size(), 3u);
    Ball* ball = chain->Objects[2];
    float ppu = PixelsPerUnit();
    float body = ball->BallRenderer()->size.x * ppu;
    std::printf("chain ball: %.0f px across (%.1f %% of 540)\n", body, body / 5.4f);
    EXPECT_GE(body / 540, 0.075f) << "balls at 8 % of the width or more";
    struct Case {
        std::int32_t value;
        float leastDigits;  // pixels
    };
    // 16 px is 2.7 mm on a 6-inch phone; the longest values still read at 8 px.
    const Case cases[] = {{2, 16}, {64, 16}, {512, 10}, {4096, 8}, {16384, 6.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ball->SetCurrentValue(c.value);
        Frames(1);
        const engine::TextRenderer& text = *ball->BallVisualText();
        EXPECT_EQ(text.text, std::to_string(c.value)) << "one line";
        float digits = DigitPixels(text, ppu);
        float width = text.LocalSize().x * text.transform().LossyScale().x * ppu;
        std::printf("  %6d: digits %.1f px tall, %.1f px wide\n", c.value, digits, width);
        EXPECT_GE(digits, c.leastDigits);
        EXPECT_LE(width, body * 0.85f) << "clear of the rim";
    }
}

// CIEDE2000 colour difference of two sRGB colours.
struct Lab {
    double L, a, b;
};
Lab ToLab(engine::Color c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Deg(double r) {
    return r * 180 / M_PI;
}
double Rad(double d) {
    return d * M_PI / 180;
}
double DeltaE2000(Lab p, Lab q) {
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cb = (c1 + c2) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25.0, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    double h1 = std::fmod(Deg(std::atan2(p.b, a1)) + 360, 360);
    double h2 = std::fmod(Deg(std::atan2(q.b, a2)) + 360, 360);
    double dL = q.L - p.L, dC = c2p - c1p, dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    double lb = (p.L + q.L) / 2, cbp = (c1p + c2p) / 2, hb = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hb = (h1 + h2) / 2;
        else
            hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(Rad(hb - 30)) + 0.24 * std::cos(Rad(2 * hb)) +
               0.32 * std::cos(Rad(3 * hb + 6)) - 0.20 * std::cos(Rad(4 * hb - 63));
    double dth = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25.0, 7)));
    double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
    double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
    double rt = -std::sin(Rad(2 * dth)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

TEST(DigitColoursTest, ValuesThatCanMeetInALevelAreFarApartInColour) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    // The reference pair of the formula's authors: 2.0425.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-3);
    GameConfig config = GameConfig::Load();
    auto lab = [&](std::int32_t v) {
        for (const DigitStruct& d : config.Digits.AllDigits)
            if (d.Value == v) return ToLab(d.BlockColor);
        ADD_FAILURE() << "no digit entry for " << v;
        return Lab{};
    };
    constexpr double kApart = 20;  // CIEDE2000; 2.3 is the least a viewer notices side by side
    double least = 1e9;
    std::vector<LevelParams> levels = LevelList::Read();
    bool boosts = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelParams& level = levels[i];
        SCOPED_TRACE(level.name);
        // From the smallest value that comes in to twice the largest goal (two goal balls
        // merging as the level ends), and the boost balls once a boost kind is unlocked.
        std::int32_t low = 1 << 30;
        for (const auto& mix : {level.FieldBallsConditions, level.ShootBallsConditions})
            for (const auto& e : mix)
                low = std::min(low, e.Value);
        std::int32_t high =
            2 * *std::max_element(level.TargetBallsValues.begin(), level.TargetBallsValues.end());
        std::vector<std::int32_t> values;
        boosts = boosts || level.AppearBoost;
        if (boosts && i > 0) values = {0, 1};
        for (std::int32_t v = low; v <= high; v *= 2)
            values.push_back(v);
        for (std::size_t a = 0; a < values.size(); ++a)
            for (std::size_t b = a + 1; b < values.size(); ++b) {
                double d = DeltaE2000(lab(values[a]), lab(values[b]));
                least = std::min(least, d);
                EXPECT_GE(d, kApart) << values[a] << " and " << values[b];
            }
    }
    std::printf("least colour distance of values in one level: %.1f\n", least);
    double leastTen = 1e9;
    for (int power = 1; power + 10 <= 30; ++power) {
        std::int32_t v = std::int32_t{1} << power, w = v << 10;
        double d = DeltaE2000(lab(v), lab(w));
        leastTen = std::min(leastTen, d);
        EXPECT_GE(d, kApart) << v << " and " << w;
    }
    std::printf("least colour distance of a value and the one 2^10 above it: %.1f\n", leastTen);
}

}  // namespace
}  // namespace game
