// Lines in scripts the game font lacks (Chinese, Japanese) are measured and drawn in the
// fallback font, whole; everything else stays in the game font.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>  // decodes the screenshot (libstb)

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/sdl/font_library.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingFont = "/nonexistent/mergeline/no-such-font.ttc";

// Columns of the screenshot with light ink in rows [y0, y1).
struct Ink {
    int left = -1, right = -1;  // first and last lit column; -1 when none
    int pixels = 0;
};

struct FontFallbackTest : ::testing::Test {
    FontLibrary& fonts = FontLibrary::Instance();
    std::string installed = fonts.FallbackPath();

    void SetUp() override {
        if (!fonts.Available()) GTEST_SKIP() << "the game font is not installed";
    }
    void TearDown() override { fonts.SetFallbackPath(installed); }
    bool HaveFallback() const { return fs::exists(installed); }

    // Draws one frame of `world` offscreen (540 × 960, 60 px per world unit) and reads the
    // light pixels between rows y0 and y1.
    Ink Shoot(World& world, int y0, int y1) {
        std::unique_ptr<RenderBackend> backend = CreateOffscreenBackend({});
        world.Step(1.0f / 60, [&] { backend->DrawWorld(world); });
        fs::path path =
            fs::temp_directory_path() /
            ("mergeline_font_fallback_" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
        EXPECT_TRUE(backend->SaveScreenshot(path.string()));
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        fs::remove(path);
        Ink ink;
        if (!data) {
            ADD_FAILURE() << "screenshot not readable";
            return ink;
        }
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            for (int x = 0; x < w; ++x) {
                if (data[(static_cast<std::size_t>(y) * w + x) * 4] < 128) continue;
                ++ink.pixels;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
        stbi_image_free(data);
        return ink;
    }

    static void AddCamera(World& world) {
        auto* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }
};

TEST_F(FontFallbackTest, LineUsesTheFallbackOnlyForWhatTheGameFontLacks) {
    if (!HaveFallback()) GTEST_SKIP() << "no fallback font at " << installed;
    struct Case {
        const char* text;
        FontFace face;
    };
    const Case cases[] = {
        {"Play", FontFace::Main},
        {"Уровень 12", FontFace::Main},
        {"", FontFace::Main},
        {"\xff\xfe?", FontFace::Main},  // malformed bytes draw as the replacement character
        {"开始", FontFace::Fallback},
        {"レベル", FontFace::Fallback},
        {"关卡 12", FontFace::Fallback},  // mixed: the whole line, digits too
        {"Level \xe6\x9c\x80", FontFace::Fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fonts.FaceFor(c.text), c.face) << c.text;
}

TEST_F(FontFallbackTest, ChineseMeasuresInItsOwnGlyphsAndLatinIsUnchanged) {
    if (!HaveFallback()) GTEST_SKIP() << "no fallback font at " << installed;
    float chinese = TextMetrics::Width("开始游戏");
    float latin = TextMetrics::Width("Play 123");
    EXPECT_NEAR(chinese, 4.0f, 0.4f) << "four square characters about an em each";

    fonts.SetFallbackPath(kMissingFont);
    float boxes = TextMetrics::Width("开始游戏");
    EXPECT_GT(boxes, 0.0f);
    EXPECT_GT(std::abs(chinese - boxes), 1.0f) << "measured as the game font's boxes";
    EXPECT_FLOAT_EQ(TextMetrics::Width("Play 123"), latin);
}

TEST_F(FontFallbackTest, MissingFallbackWarnsOnceAndDrawsTheGameFont) {
    fonts.SetFallbackPath(kMissingFont);
    int warnings = 0;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning && line.find(kMissingFont) != std::string::npos) ++warnings;
    });
    World world;
    AddCamera(world);
    auto* text = world.CreateObject("Label")->AddComponent<TextRenderer>();
    text->text = "关卡 3\n最高分";
    text->outlineWidth = 0.05f;
    EXPECT_GT(text->LocalSize().x, 0.0f);
    EXPECT_GT(TextMetrics::Width("レベル"), 0.0f);
    Ink ink = Shoot(world, 400, 560);
    Shoot(world, 0, 0);
    Log::RemoveSink(sink);

    EXPECT_EQ(warnings, 1);
    EXPECT_GT(ink.pixels, 50) << "the game font's boxes are still drawn";
}

// What is measured is what is drawn: a left-aligned label's ink starts at its box's left edge
// and ends where its measured width says, in whichever face draws it.
TEST_F(FontFallbackTest, DrawnLineSpansItsMeasuredWidth) {
    struct Case {
        const char* text;
        bool fallback;
    };
    const Case cases[] = {
        {"开始游戏", true},
        {"关卡 12", true},
        {"Play 123", true},
        {"开始游戏", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.fallback ? " with fallback" : " without"));
        if (c.fallback && !HaveFallback()) continue;
        fonts.SetFallbackPath(c.fallback ? installed : kMissingFont);
        World world;
        AddCamera(world);
        auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
        // Canvas units are half a screen pixel: the box spans screen x 45..495.
        auto* rect =
            world.CreateObject("Label", &canvas->transform())->AddComponent<RectTransform>();
        rect->sizeDelta = {900, 200};
        auto* label = rect->gameObject().AddComponent<UIText>();
        label->text = c.text;
        label->fontSize = 100;
        label->alignment = TextAnchor::MiddleLeft;
        label->wrap = false;
        float measured = TextMetrics::Width(c.text) * label->fontSize * 0.5f;

        Ink ink = Shoot(world, 430, 530);
        ASSERT_GT(ink.pixels, 0);
        EXPECT_NEAR(ink.left, 45, 6);
        EXPECT_NEAR(ink.right - ink.left + 1, measured, 0.06f * measured + 4);
    }
}

}  // namespace
}  // namespace engine
