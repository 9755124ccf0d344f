#pragma once

#include <optional>
#include <string>

namespace app {

/// A rectangle of the 540 x 960 play field, in its pixels (origin top left), that a
/// screenshot shows alone and magnified: a close-up.
struct ScreenshotCrop {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The most a close-up magnifies; narrower rectangles are refused. The software renderer
    /// breaks on frames much over 3000 pixels high.
    static constexpr float kMostZoom = 3;

    /// How much larger than the field the frame is drawn so that the rectangle comes out as
    /// wide as the field: 540 / width, between 1 and kMostZoom.
    float Zoom() const;
};

/// Reads "X,Y,W,H" (whole field pixels, inside the field, at least 540 / kMostZoom wide);
/// nothing, with a one-line reason in `why`, when it is not that.
std::optional<ScreenshotCrop> ParseScreenshotCrop(const std::string& text, std::string& why);

/// Rewrites the PNG at `path`, a picture of the whole field at any size, as the part of it
/// under `crop`; false with `why` when it cannot be read or written.
bool CropScreenshot(const std::string& path, const ScreenshotCrop& crop, std::string& why);

}  // namespace app
