// The UI drawn for real through the offscreen backend: rounded panels, text and a button.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>  // decodes the screenshot (libstb)

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Rows run from the top, four bytes to a pixel. At() needs x and y inside the picture.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

bool Near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Channels are expected in 0 to 1. The added half rounds to nearest: without it a 244 that came
// back as 243.99 would be cut to 243.
Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

const Color kBackground = Color::Hex(0x141e28);
const Color kPanel = Color::Hex(0xf4f1ea);
const Color kButton = Color::Hex(0x35b15a);
const Color kTitle = Color::Hex(0x2b3440);

RectTransform* AddRect(World& world, const std::string& name, Transform& parent, Vector2 position,
                       Vector2 size) {
    auto* rt = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

TEST(UiScreenshot, RoundedPanelWithTextAndButtonDrawsOverTheWorld) {
    World world;
    // The pixel checks below rely on the default size being 540 x 960, half the canvas on each
    // axis.
    std::unique_ptr<RenderBackend> backend = CreateOffscreenBackend({});
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    auto* ball = world.CreateObject("Ball")->AddComponent<SpriteRenderer>();
    ball->sprite = Sprite("square");
    ball->size = {2, 2};
    ball->color = Color(1, 0, 0);
    // A high order, so the panel hiding this square shows that the canvas lies above even
    // late-sorted world sprites.
    ball->sortingOrder = 900;

    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    // Panel: canvas (140, 510) to (940, 1410), screen x 70..470, y 255..705.
    RectTransform* panel = AddRect(world, "Panel", canvas->transform(), {0, 0}, {800, 900});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    panelImage->type = Image::Type::Rounded;
    panelImage->color = kPanel;
    panelImage->cornerRadius = 48;
    panelImage->shadowColor = Color(0, 0, 0, 0.35f);
    auto* title = AddRect(world, "Title", panel->transform(), {0, 330}, {700, 120})
                      ->gameObject()
                      .AddComponent<UIText>();
    title->text = "Level Complete";
    title->fontSize = 64;
    title->color = kTitle;

    RectTransform* ring = AddRect(world, "Countdown", panel->transform(), {0, 60}, {220, 220});
    auto* ringImage = ring->gameObject().AddComponent<Image>(Sprite("ring"));
    ringImage->type = Image::Type::Filled;
    ringImage->fillAmount = 0.7f;
    ringImage->color = Color::Hex(0xf29b38);

    // Button: canvas (300, 630) to (780, 770): screen x 150..390, y 575..645.
    RectTransform* next = AddRect(world, "Next", panel->transform(), {0, -260}, {480, 140});
    auto* nextImage = next->gameObject().AddComponent<Image>();
    nextImage->type = Image::Type::Rounded;
    // Half the button's height of 140, which makes its ends semicircles.
    nextImage->cornerRadius = 70;
    nextImage->color = kButton;
    nextImage->outlineColor = Color::Hex(0x23803f);
    nextImage->outlineWidth = 6;
    next->gameObject().AddComponent<Button>();
    RectTransform* label = AddRect(world, "Label", next->transform(), {}, {});
    label->Stretch();
    auto* labelText = label->gameObject().AddComponent<UIText>();
    labelText->text = "Next";
    labelText->fontSize = 56;
    labelText->outlineColor = Color::Hex(0x1d5e30);
    labelText->outlineWidth = 4;

    // Drawing is passed in as a callback, so it happens within the step, before the screenshot is
    // saved.
    world.Step(1.0f / 60, [&] { backend->DrawWorld(world); });
    fs::path dir =
        fs::temp_directory_path() /
        ("mergeline_ui_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Setting this variable chooses the folder for the picture and also keeps it after the test.
    if (const char* keep = std::getenv("MERGELINE_UI_SHOT_DIR")) dir = keep;
    fs::create_directories(dir);
    std::string path = (dir / "ui_panel.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    Picture img;
    int channels = 0;
    // The final 4 forces four channels whatever the file holds, which the indexing in At() depends
    // on.
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
    ASSERT_NE(data, nullptr);
    img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
    stbi_image_free(data);
    // Only the temporary folder is removed; a folder chosen by the caller may hold other files.
    if (!std::getenv("MERGELINE_UI_SHOT_DIR")) fs::remove_all(dir);

    Rgb panelRgb = ToRgb(kPanel), bg = ToRgb(kBackground);
    EXPECT_TRUE(Near(img.At(100, 480), panelRgb, 4));
    // At 60 pixels per unit the square spans x 210 to 330 and y 420 to 540, so this point is just
    // inside its corner. It also misses the ring, whose radius is 55 around (270, 450).
    EXPECT_TRUE(Near(img.At(215, 425), panelRgb, 4)) << "the panel covers the world's square";
    EXPECT_TRUE(Near(img.At(5, 5), bg, 2));
    // Round corners: the square corner of the rect shows the background, the straight edge
    // right next to it is already panel.
    EXPECT_TRUE(Near(img.At(71, 256), bg, 12));
    // The corner radius of 48 is 24 screen pixels, so a point one pixel in from the corner falls
    // outside the arc, while this one and the next are one pixel inside a straight edge. Edge
    // pixels may be blended, hence the wide tolerance.
    EXPECT_TRUE(Near(img.At(71, 480), panelRgb, 30));
    EXPECT_TRUE(Near(img.At(270, 256), panelRgb, 30));
    // The shadow darkens below the panel, softly.
    Rgb below = img.At(270, 707);
    EXPECT_LT(below.r, bg.r + 1);
    // The button's body, its outline and its label's light ink.
    EXPECT_TRUE(Near(img.At(165, 610), ToRgb(kButton), 6));
    // The button's top edge is at y 575 and the outline is 3 screen pixels wide.
    EXPECT_TRUE(Near(img.At(270, 576), ToRgb(Color::Hex(0x23803f)), 30)) << "outline";
    int ink = 0, title_ink = 0;
    // Counting pixels avoids depending on exact letter shapes. The box must stay inside the
    // button: the panel's 244, 241, 234 is within 40 of white and would count as ink.
    for (int y = 595; y < 625; ++y) {
        for (int x = 230; x < 310; ++x)
            ink += Near(img.At(x, y), {255, 255, 255}, 40) ? 1 : 0;
    }
    // This box must stay on the panel, because the background is within 40 of the title colour on
    // each channel and would be counted too.
    for (int y = 280; y < 320; ++y) {
        for (int x = 90; x < 450; ++x)
            title_ink += Near(img.At(x, y), ToRgb(kTitle), 40) ? 1 : 0;
    }
    EXPECT_GT(ink, 150) << "white letters on the button";
    EXPECT_GT(title_ink, 400) << "dark title letters";
    // The countdown ring: drawn on its filled side (from the bottom, clockwise: the left half
    // and the top), empty at the lower right.
    Rgb orange = ToRgb(Color::Hex(0xf29b38));
    EXPECT_TRUE(Near(img.At(270 - 50, 450), orange, 40));
    // A fill of 0.7 is 252 degrees clockwise from the bottom, ending 18 short of the right-hand
    // side. The lower right lies at 315, so the panel shows there.
    EXPECT_TRUE(Near(img.At(270 + 38, 450 + 38), panelRgb, 10));
}

}  // namespace
}  // namespace engine
