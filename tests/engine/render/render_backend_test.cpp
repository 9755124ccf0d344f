/*
 * Draws small worlds through the offscreen, null and window backends and checks the pixels and
 * counters that come out. The usual path is to add objects to the fixture's World, call Shot to
 * step a frame, save it as a PNG and decode it, then compare pixels at spots worked out from world
 * positions. Where batching or culling matters, Frame runs without a screenshot and LastFrameStats
 * is read instead. Screen size, asset roots and log sinks are shared by the whole process, so what
 * a test changes there has to be put back before the next one.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>  // decodes the screenshots (libstb)

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/band_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Decoded screenshot, four bytes a pixel, rows from the top down. At drops alpha and does no range
// check, so x and y must lie inside the picture.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgba;
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

bool Near(Rgb c, Rgb want, int tolerance = 40) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

constexpr Rgb kBackground{20, 30, 40};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// A world with a camera over the 9 x 16 field, drawn by a given backend.
struct RenderFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    // Null after the base SetUp: a derived fixture or the test itself has to create one before
    // calling Frame or Shot.
    std::unique_ptr<RenderBackend> backend;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mergeline_render_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
        // 0x14, 0x1e and 0x28 are 20, 30 and 40, the same colour as kBackground; change both
        // together.
        camera->backgroundColor = Color::Hex(0x141e28);
    }
    void TearDown() override {
        // The backend goes first, while the world and the folder it worked with still exist. The
        // screen size is then put back to 540 x 960 because it is static and would carry over into
        // the next test.
        backend.reset();
        Screen::SetSize(540, 960);
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    SpriteRenderer* AddSprite(const std::string& name, Vector2 at, float size, Color color,
                              int order = 0) {
        auto* sr = world.CreateObject(name)->AddComponent<SpriteRenderer>();
        sr->transform().localPosition = {at.x, at.y, 0};
        sr->sprite = Sprite(name);
        sr->size = {size, size};
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }

    void Frame() {
        world.Step(1.0f / 60, [&] { backend->DrawWorld(world); });
    }

    // Steps a frame itself, so changes made just before the call are in the picture, and the
    // statistics afterwards belong to that frame. If decoding fails, the test is marked as failed
    // and the returned image holds no pixels.
    Image Shot() {
        Frame();
        std::string path = (dir / "shot.png").string();
        EXPECT_TRUE(backend->SaveScreenshot(path));
        Image img;
        int channels = 0;
        // The final 4 makes stb convert to RGBA whatever the file holds, which the w * h * 4 copy
        // below depends on; `channels` receives the file's own count and is not used.
        unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
        if (!data) {
            ADD_FAILURE() << "screenshot does not decode";
            return img;
        }
        img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
        stbi_image_free(data);
        return img;
    }

    // Output pixel of a world point (the field is 540 x 960, 60 pixels per unit).
    static int Px(float x) { return static_cast<int>(270 + x * 60); }
    // World y points up and image rows run down, hence the minus: Py(5) is 180, above the centre
    // row 480. Both mappings hold for a camera left at the origin with its default size.
    static int Py(float y) { return static_cast<int>(480 - y * 60); }
};

struct OffscreenTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        backend = CreateOffscreenBackend({});
    }
};

TEST_F(OffscreenTest, ScreenshotShowsSpritesAndOutlinedText) {
    AddSprite("square", {0, 0}, 2, Color(1, 0, 0));
    auto* label = world.CreateObject("Label")->AddComponent<TextRenderer>();
    label->transform().localPosition = {0, 5, 0};
    label->text = "88";
    label->fontSize = 1;
    label->outlineWidth = 0.05f;
    label->outlineColor = Color::Black();

    Image img = Shot();
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_TRUE(Near(img.At(270, 480), kRed, 10));
    EXPECT_TRUE(Near(img.At(5, 5), kBackground, 2));

    // The text: white ink with a dark outline, its digits centred on the label's position.
    int minX = img.w, maxX = -1, minY = img.h, maxY = -1, dark = 0;
    // Rows 120 to 239, around the label's centre at row 180; the red square, rows 420 to 540,
    // stays out of the scan.
    for (int y = Py(6); y < Py(4); ++y) {
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.At(x, y);
            if (Near(c, {255, 255, 255}, 30)) {
                // Grows a box around the white pixels. It starts inside out, so maxX is still -1
                // if none was found, which the assertion below relies on.
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
            // The limit of 10 lies under every channel of the background (20, 30, 40), so bare
            // background is not counted as outline.
            if (c.r < 10 && c.g < 10 && c.b < 10) ++dark;
        }
    }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GT(maxX - minX, 40);  // two digits a line high: about 70 px wide
    EXPECT_NEAR((minX + maxX) / 2.0, 270, 2);
    EXPECT_NEAR((minY + maxY) / 2.0, Py(5), 2);
    EXPECT_GT(dark, 100) << "no outline";
}

TEST_F(OffscreenTest, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    struct Case {
        int firstOrder, secondOrder;
        Rgb top;
    };
    // The higher order wins whether it was created first or second; on a tie the later object
    // covers the earlier one, so blue wins at 0 and 0.
    for (const Case& c : {Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{0, 0, kBlue}}) {
        auto* first = AddSprite("square", {0, 0}, 1, Color(1, 0, 0), c.firstOrder);
        auto* second = AddSprite("circle", {0, 0}, 1, Color(0, 0, 1), c.secondOrder);
        Image img = Shot();
        EXPECT_TRUE(Near(img.At(270, 480), c.top, 10)) << c.firstOrder << " vs " << c.secondOrder;
        world.Destroy(&first->gameObject());
        world.Destroy(&second->gameObject());
    }
}

TEST_F(OffscreenTest, BallsAndTheirNumbersBatchIntoOneCall) {
    // A chain of 100 balls: glow, body and number each, plus a band under them.
    auto* band = world.CreateObject("Band")->AddComponent<BandRenderer>();
    band->InsertPointAt(0, {{-4, 6}, {}, {6, 0}});
    band->InsertPointAt(1, {{4, -6}, {-6, 0}, {}});
    band->edgeColor = Color(1, 1, 1, 0.5f);
    band->sortingOrder = -1;
    for (int i = 0; i < 100; ++i) {
        // Runs from (-4, 6) to (3.92, -5.88), inside the 9 x 16 field, so nothing here may be
        // culled.
        Vector2 at{-4 + 0.08f * static_cast<float>(i), 6 - 0.12f * static_cast<float>(i)};
        AddSprite("glow", at, 0.9f, Color(1, 0.5f, 0, 0.6f));
        AddSprite("ball", at, 0.5f, Color(1, 0.5f, 0), 1);
        auto* number = world.CreateObject("Number")->AddComponent<TextRenderer>();
        number->transform().localPosition = {at.x, at.y, 0};
        number->text = i % 2 ? "1\n28" : "64";
        number->fontSize = 0.2f;
        number->sortingOrder = 2;
    }
    Frame();
    RenderStats stats = backend->LastFrameStats();
    // Four kinds of art in four sorting orders fit into one call, so a change that gives sprites,
    // digits or the band a texture of their own shows up here. The 301 renderers are 3 * 100 plus
    // the band.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.renderers, 301);
    EXPECT_EQ(stats.culled, 0);

    // The field ends at x = 4.5, so this one is looked at and culled. The disabled and the
    // inactive one below must appear in neither count.
    AddSprite("ball", {20, 0}, 1, Color::White());  // off to the side
    AddSprite("ball", {0, 0}, 1, Color::White())->SetEnabled(false);
    AddSprite("ball", {0, 0}, 1, Color::White())->gameObject().SetActive(false);
    Frame();
    stats = backend->LastFrameStats();
    EXPECT_EQ(stats.renderers, 301);
    EXPECT_EQ(stats.culled, 1);
}

TEST_F(OffscreenTest, SpriteFilesLoadFromAssetsAndUnknownNamesLogOnce) {
    std::string savedRoot = Assets::BuiltinDir();
    fs::create_directories(dir / "sprites");
    std::vector<unsigned char> green(8 * 8 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i] = 0, green[i + 1] = 255, green[i + 2] = 0, green[i + 3] = 255;
    }
    ASSERT_TRUE(WritePng((dir / "sprites" / "leaf.png").string(), 8, 8, green.data()));
    Assets::SetRoots(dir.string());
    std::vector<std::string> lines;
    // The sink writes into `lines` by reference, so it has to be removed before the test returns.
    int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });

    AddSprite("ball", {-3, 0}, 1, Color::White());
    AddSprite("leaf", {0, 0}, 2, Color::White());
    AddSprite("missing", {2, 2}, 1, Color::White());
    // Followed literally, this name leads to the real leaf.png; it must be logged like an unknown
    // one instead.
    AddSprite("../sprites/leaf", {-2, -2}, 1, Color::White());  // stays inside the asset folder
    Image img = Shot();
    // A second frame with the same sprites: a message repeated every frame would make the counts
    // below 2.
    Frame();
    Log::RemoveSink(sink);
    Assets::SetRoots(savedRoot);

    EXPECT_TRUE(Near(img.At(270, 480), {0, 255, 0}, 10));
    EXPECT_TRUE(Near(img.At(Px(2), Py(2)), kBackground, 2));
    EXPECT_EQ(backend->LastFrameStats().drawCalls, 2);  // the atlas, then the file's texture
    int missing = 0, outside = 0;
    for (const std::string& l : lines) {
        missing += l.find("\"missing\"") != std::string::npos;
        outside += l.find("\"../sprites/leaf\"") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(outside, 1);
}

TEST_F(OffscreenTest, BandFillsAlongItsSplineWithARim) {
    auto* band = world.CreateObject("Band")->AddComponent<BandRenderer>();
    // Handles at thirds make the segment run at an even pace, so the height grows evenly.
    band->InsertPointAt(0, {{-3, 0}, {}, {2, 0}, 1});
    // The last value is the height, 1 at the left end and 2 here. Handles are offsets from their
    // point, and 2 is a third of the 6-unit span.
    band->InsertPointAt(1, {{3, 0}, {-2, 0}, {}, 2});
    band->width = 1;
    band->edgeWidth = 0.1f;
    band->color = Color(0, 1, 0);
    band->edgeColor = Color(1, 0, 0);
    Image img = Shot();
    EXPECT_TRUE(Near(img.At(Px(-2.5f), Py(0)), {0, 255, 0}, 10));
    // At x = -2.5 the height is 1 + 0.5 / 6, about 1.08, so the edge lies near 0.54 and the 0.1
    // rim covers 0.44 to 0.54: 0.46 hits it and 0.6 is outside. At x = 2.9 the half height is
    // about 0.99, leaving 0.8 in the fill.
    EXPECT_TRUE(Near(img.At(Px(-2.5f), Py(0.46f)), kRed, 10)) << "rim inside the edge";
    EXPECT_TRUE(Near(img.At(Px(-2.5f), Py(0.6f)), kBackground, 2));
    // The height doubles the width at the far end.
    EXPECT_TRUE(Near(img.At(Px(2.9f), Py(0.8f)), {0, 255, 0}, 10));

    band->sprite = Sprite("square");  // tiled picture, tinted
    band->edgeColor = Color::Clear();
    band->color = Color(0, 0, 1);
    img = Shot();
    EXPECT_TRUE(Near(img.At(Px(0.3f), Py(0.2f)), kBlue, 10));
}

// A renderer of the kind other components add: places its art by screen pixels.
class CornerMark : public Renderer {
public:
    // Wide enough to overlap the view wherever the test puts the camera, so the mark is not culled
    // for its position.
    Bounds2D GetBounds() const override { return {{-100, -100}, {100, 100}}; }
    void Draw(DrawContext& context) const override {
        Vector2 a = context.ScreenToWorld({20, 20}), b = context.ScreenToWorld({60, 60});
        // Screen y runs down, so b.y is the lower edge in the world; the corners go bottom left,
        // bottom right, top right, top left.
        const Vector2 corners[4] = {{a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
        context.DrawQuad(Sprite("square"), corners, Color(0, 0, 1));
    }
};

TEST_F(OffscreenTest, CustomRenderersDrawThroughTheContext) {
    // Moving and zooming the camera would shift anything placed in world units; the mark must
    // still cover pixels 20 to 60.
    camera->transform().localPosition = {3, -2, 0};  // screen placement ignores the camera
    camera->orthographicSize = 4;
    world.CreateObject("Mark")->AddComponent<CornerMark>();
    Image img = Shot();
    EXPECT_TRUE(Near(img.At(40, 40), kBlue, 10));
    EXPECT_TRUE(Near(img.At(70, 40), kBackground, 2));
}

TEST(NullBackendTest, DrawsNothingAndRefusesScreenshots) {
    World world;
    Input input;
    auto backend = CreateNullBackend({});
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    backend->DrawWorld(world);
    backend->Present();
    EXPECT_FALSE(backend->SaveScreenshot("/tmp/never.png"));
    Log::RemoveSink(sink);
    // One line for drawing, presenting and the refused screenshot together.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(backend->PumpEvents(input));
    EXPECT_EQ(backend->Width(), 540);
    EXPECT_EQ(backend->LastFrameStats().drawCalls, 0);
}

// Creates no backend in SetUp, so a skipped run opens no window; TearDown copes with the empty
// pointer.
struct WindowTest : RenderFixture {};

TEST_F(WindowTest, OpensUnderTheDummyDriverAndReadsBackItsFrame) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    RenderOptions options;
    options.title = "Render test";
    backend = CreateWindowBackend(options);
    AddSprite("rounded", {0, 0}, 2, Color(1, 0, 0));
    Input input;
    EXPECT_TRUE(backend->PumpEvents(input));
    Image img = Shot();
    backend->Present();
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);
    EXPECT_TRUE(Near(img.At(270, 480), kRed, 10));
    EXPECT_EQ(backend->LastFrameStats().drawCalls, 1);
    // The dummy driver renders in software: its present never waits, so the timer paces.
    EXPECT_FALSE(backend->PresentWaitsForDisplay());
    EXPECT_FALSE(CreateOffscreenBackend(options)->PresentWaitsForDisplay());
}

}  // namespace
}  // namespace engine
