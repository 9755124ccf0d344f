// Close-up screenshots: the rectangle is read and checked, and the binary writes it alone,
// drawn magnified rather than blown up from the field's pixels.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>  // decodes the screenshots (libstb)

#include "app/command_line.h"
#include "app/screenshot_crop.h"

#include "tests/support/binary_runner.h"
#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotCropTest, ReadsARectangleInsideTheFieldAndRefusesTheRest) {
    std::string why;
    std::optional<ScreenshotCrop> c = ParseScreenshotCrop("300,100,180,120", why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->x, 300);
    EXPECT_EQ(c->height, 120);
    EXPECT_FLOAT_EQ(c->Zoom(), 3);
    EXPECT_FLOAT_EQ(ParseScreenshotCrop("0,0,540,960", why)->Zoom(), 1);

    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case bad : {Case{"1,2,3", "is not X,Y,WIDTH,HEIGHT"}, Case{"1,2,300,4,5", "is not X"},
                     Case{"a,0,100,100", "is not X"}, Case{"0,0,100,100x", "is not X"},
                     Case{"300,0,300,100", "is not inside the 540 x 960 field"},
                     Case{"0,900,100,100", "is not inside"}, Case{"-1,0,100,100", "is not inside"},
                     Case{"0,0,0,100", "is not inside"}, Case{"0,0,170,60", "narrower than 180"}}) {
        SCOPED_TRACE(bad.text);
        why.clear();
        EXPECT_FALSE(ParseScreenshotCrop(bad.text, why));
        EXPECT_NE(why.find(bad.reason), std::string::npos) << why;
    }
    const char* args[] = {"mergeline", "--screenshot-crop", "0,0,10"};
    ParseResult r = ParseCommandLine(3, args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, "--screenshot-crop: '0,0,10' is not X,Y,WIDTH,HEIGHT in whole pixels");
}

class ScreenshotCropBinaryTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-crop-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        const std::uint8_t* At(int x, int y) const {
            return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        }
        /// Within a few levels on every channel: anti-aliasing differs between sizes.
        static bool Near(const std::uint8_t* a, const std::uint8_t* b, int by = 10) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int{a[c]} - int{b[c]}) > by) return false;
            }
            return true;
        }
    };
    Picture Shoot(const std::string& name, std::vector<std::string> extra) {
        fs::path png = dir / (name + ".png");
        std::vector<std::string> args = {
            "--headless",          "--seed",       "3",         "--frames", "150", "--data-dir",
            (dir / name).string(), "--screenshot", png.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        support::RunResult r = support::RunBinary(args, {.timeLimit = std::chrono::seconds(60)});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        Picture p;
        int channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load(png.c_str(), &p.width, &p.height, &channels, 4), stbi_image_free);
        if (pixels) p.rgba.assign(pixels.get(), pixels.get() + p.width * p.height * 4);
        return p;
    }
};

TEST_F(ScreenshotCropBinaryTest, TheRectangleComesOutAloneAtTheFieldsWidth) {
    Picture whole = Shoot("whole", {});
    Picture close = Shoot("close", {"--screenshot-crop", "135,240,270,160"});
    ASSERT_EQ(whole.width, 540);
    EXPECT_EQ(close.width, 540);
    EXPECT_EQ(close.height, 320);
    // Drawn twice as large: the close-up's pixel (2x, 2y) is the field's (135 + x, 240 + y)
    // wherever the picture is flat, and most of it is.
    int same = 0, samples = 0;
    for (int y = 0; y < 160; y += 8) {
        for (int x = 0; x < 270; x += 8, ++samples) {
            if (Picture::Near(close.At(2 * x, 2 * y), whole.At(135 + x, 240 + y))) ++same;
        }
    }
    EXPECT_GT(same, samples / 2);
    // ...and sharper than a blow-up: neighbours differ inside the close-up where a blown-up
    // picture would repeat each pixel.
    int differ = 0;
    for (int y = 0; y + 1 < close.height; y += 2) {
        for (int x = 0; x + 1 < close.width; x += 2) {
            if (!Picture::Near(close.At(x, y), close.At(x + 1, y), 0)) ++differ;
        }
    }
    EXPECT_GT(differ, 50);
}

}  // namespace
}  // namespace app
