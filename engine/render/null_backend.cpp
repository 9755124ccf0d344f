/*
 * Keeps only a logical size and turns drawing, presenting and event pumping into no-ops, so a run
 * needs no window or video device.
 */
#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

/// For runs that never show a picture: everything succeeds except screenshots.
class NullBackend final : public RenderBackend {
public:
    // A zero or negative size becomes 1, so a ratio taken from it never divides by zero.
    explicit NullBackend(const RenderOptions& options)
        : width_(std::max(1, options.width)), height_(std::max(1, options.height)) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void DrawWorld(World&) override {}
    void Present() override {}
    bool SaveScreenshot(const std::string& path) override {
        Log::Warning(Format("Render: screenshot {0} not saved: nothing is drawn", path));
        return false;
    }
    // True means the window is still open, so this backend never ends a run.
    bool PumpEvents(Input&) override { return true; }

private:
    int width_;
    int height_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend(const RenderOptions& options) {
    return std::make_unique<NullBackend>(options);
}

}  // namespace engine
