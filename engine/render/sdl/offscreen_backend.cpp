/*
 * Draws frames into an ARGB8888 surface in memory through SDL's software renderer, so a picture
 * can be made and saved with no window open. SdlCanvas draws the world and ImGuiOverlay draws on
 * top of it with the same renderer; SaveScreenshot then reads the surface directly. A failed setup
 * throws instead of giving back a half-made backend.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/debug/imgui_overlay.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_canvas.h"

namespace engine {

namespace {

/// Software rendering into a memory surface: no video device, same picture as the window.
class OffscreenBackend final : public RenderBackend {
public:
    // Sizes below 1 become 1, so the surface and the divisions by its height in the canvas have
    // something to work with.
    explicit OffscreenBackend(const RenderOptions& options)
        : width_(std::max(1, options.width)), height_(std::max(1, options.height)) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            std::string message =
                std::string("cannot create the offscreen renderer: ") + SDL_GetError();
            // A constructor that throws gets no destructor call, so the surface is given back
            // here. The SDL error is copied into the message first, before the clean-up calls can
            // replace it.
            Release();
            throw std::runtime_error(message);
        }
        canvas_ = std::make_unique<SdlCanvas>(renderer_, width_, height_);
        overlay_ = std::make_unique<ImGuiOverlay>(nullptr, renderer_, width_, height_);
        Screen::SetSize(width_, height_);
    }

    ~OffscreenBackend() override { Release(); }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void DrawWorld(World& world) override {
        canvas_->DrawWorld(world);
        overlay_->Draw();
    }
    void Present() override { SDL_RenderFlush(renderer_); }

    bool SaveScreenshot(const std::string& path) override {
        // SDL queues draw commands; the surface holds the whole frame only once they are flushed.
        SDL_RenderFlush(renderer_);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
        SDL_LockSurface(surface_);
        int rc =
            SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels,
                              surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4);
        SDL_UnlockSurface(surface_);
        if (rc != 0) return Refuse(path, SDL_GetError());
        // Every fourth byte from index 3 is alpha in RGBA32; the file is written opaque whatever
        // alpha blending left in the surface.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        if (std::string why; !WritePng(path, width_, height_, rgba.data(), &why)) {
            return Refuse(path, why);
        }
        return true;
    }

    bool PumpEvents(Input&) override { return true; }
    RenderStats LastFrameStats() const override { return canvas_->Stats(); }
    bool PresentWaitsForDisplay() const override { return false; }  // nothing to wait for

private:
    static bool Refuse(const std::string& path, const std::string& why) {
        Log::Warning(Format("Render: screenshot {0} not saved: {1}", path, why));
        return false;
    }

    // The order matters: overlay and canvas use the renderer, and the canvas destroys its textures
    // through it, while the renderer draws into the surface. Nulling the pointers makes a second
    // call do nothing.
    void Release() {
        overlay_.reset();
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<ImGuiOverlay> overlay_;  // the developer console, for screenshots of it
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(const RenderOptions& options) {
    return std::make_unique<OffscreenBackend>(options);
}

}  // namespace engine
