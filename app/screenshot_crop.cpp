/*
 * Reads a close-up rectangle from text and cuts it, enlarged, out of a finished picture.
 * ParseScreenshotCrop accepts only rectangles inside the field and wide enough for the greatest
 * zoom. CropScreenshot decodes the PNG, scales the rectangle to the picture's real size, copies
 * those rows out, enlarges them by Zoom and writes the result over the same path.
 */
#include "app/screenshot_crop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <stb/stb_image.h>  // decodes the drawn frame (libstb)

#include "engine/render/png_writer.h"

namespace app {

namespace {

// The play field the scripts' coordinates are in (RenderOptions' size).
constexpr int kFieldWidth = 540;
constexpr int kFieldHeight = 960;

}  // namespace

// A width of 270 gives 2, and 100 would give 5.4 but is held at 3. An unset rectangle, with width
// 0, gives 1 instead of dividing by zero.
float ScreenshotCrop::Zoom() const {
    if (width <= 0) return 1;
    return std::clamp(static_cast<float>(kFieldWidth) / static_cast<float>(width), 1.0f, kMostZoom);
}

std::optional<ScreenshotCrop> ParseScreenshotCrop(const std::string& text, std::string& why) {
    int v[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must each be followed by a comma and the fourth by the end of
        // the text. "10,20,30" fails at its third number, and "10, 20,30,40" at the space, which
        // from_chars does not skip.
        auto [next, ec] = std::from_chars(p, end, v[i]);
        bool last = i == 3;
        if (ec != std::errc() || next == p || (last ? next != end : next == end || *next != ',')) {
            why = "'" + text + "' is not X,Y,WIDTH,HEIGHT in whole pixels";
            return std::nullopt;
        }
        p = last ? next : next + 1;
    }
    ScreenshotCrop c{v[0], v[1], v[2], v[3]};
    if (c.x < 0 || c.y < 0 || c.width <= 0 || c.height <= 0 || c.x + c.width > kFieldWidth ||
        c.y + c.height > kFieldHeight) {
        why = "'" + text + "' is not inside the " + std::to_string(kFieldWidth) + " x " +
              std::to_string(kFieldHeight) + " field";
        return std::nullopt;
    }
    // 180 x 3 = 540 passes, while 179 x 3 = 537 is refused.
    if (static_cast<float>(c.width) * ScreenshotCrop::kMostZoom < static_cast<float>(kFieldWidth)) {
        why = "'" + text + "' is narrower than " +
              std::to_string(static_cast<int>(
                  std::ceil(static_cast<float>(kFieldWidth) / ScreenshotCrop::kMostZoom))) +
              " pixels";
        return std::nullopt;
    }
    return c;
}

bool CropScreenshot(const std::string& path, const ScreenshotCrop& crop, std::string& why) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels yields RGBA whatever the file holds, which the fixed 4-byte steps
    // below depend on.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        why = "the drawn frame cannot be read back";
        return false;
    }
    // The frame may be drawn larger than the field: the rectangle scales with it.
    double sx = static_cast<double>(w) / kFieldWidth, sy = static_cast<double>(h) / kFieldHeight;
    // The corner is held inside the picture first, so at least one pixel is left for the size
    // limits that follow. In a picture 1080 wide, x 100 and width 270 become 200 and 540.
    int x0 = std::clamp(static_cast<int>(std::lround(crop.x * sx)), 0, w - 1);
    int y0 = std::clamp(static_cast<int>(std::lround(crop.y * sy)), 0, h - 1);
    int cw = std::clamp(static_cast<int>(std::lround(crop.width * sx)), 1, w - x0);
    int ch = std::clamp(static_cast<int>(std::lround(crop.height * sy)), 1, h - y0);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4);
    for (int row = 0; row < ch; ++row) {
        // Source rows are w pixels apart but the copied rows only cw, so each row is copied on its
        // own.
        const stbi_uc* from = pixels.get() + (static_cast<std::size_t>(y0 + row) * w + x0) * 4;
        std::copy(from, from + static_cast<std::size_t>(cw) * 4,
                  out.begin() + static_cast<std::ptrdiff_t>(row) * cw * 4);
    }
    // Enlarged to the field's width, each pixel from the four it falls between.
    const float zoom = crop.Zoom();
    // A 270-pixel cut at zoom 2 becomes 540 wide.
    const int zw = std::max(1, static_cast<int>(std::lround(cw * zoom)));
    const int zh = std::max(1, static_cast<int>(std::lround(ch * zoom)));
    if (zw == cw && zh == ch) return engine::WritePng(path, cw, ch, out.data(), &why);
    std::vector<std::uint8_t> big(static_cast<std::size_t>(zw) * static_cast<std::size_t>(zh) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<float>(out[(static_cast<std::size_t>(y) * cw + x) * 4 + c]);
    };
    for (int y = 0; y < zh; ++y) {
        // Maps the centre of an output pixel back to the cut. At zoom 2, rows 0 to 3 land on -0.25
        // (held at 0), 0.25, 0.75 and 1.25.
        float fy = std::clamp((static_cast<float>(y) + 0.5f) / zoom - 0.5f, 0.0f,
                              static_cast<float>(ch - 1));
        // On the last row both neighbours are the same one, so nothing past the cut is read.
        int y1 = static_cast<int>(fy), y2 = std::min(y1 + 1, ch - 1);
        float ty = fy - static_cast<float>(y1);
        for (int x = 0; x < zw; ++x) {
            float fx = std::clamp((static_cast<float>(x) + 0.5f) / zoom - 0.5f, 0.0f,
                                  static_cast<float>(cw - 1));
            int x1 = static_cast<int>(fx), x2 = std::min(x1 + 1, cw - 1);
            float tx = fx - static_cast<float>(x1);
            for (int c = 0; c < 4; ++c) {
                // Blends along x in both rows, then between them along y. Values 100 and 200 with
                // tx 0.25 give 125. A blend stays between its inputs, so the rounded result fits a
                // byte.
                float top = at(x1, y1, c) + (at(x2, y1, c) - at(x1, y1, c)) * tx;
                float bottom = at(x1, y2, c) + (at(x2, y2, c) - at(x1, y2, c)) * tx;
                big[(static_cast<std::size_t>(y) * zw + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return engine::WritePng(path, zw, zh, big.data(), &why);
}

}  // namespace app
