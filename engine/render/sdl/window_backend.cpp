#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_canvas.h"
#include "engine/render/sdl/sdl_event_translator.h"

namespace engine {

namespace {

// Without a GPU, SDL's GL renderer runs on Mesa's software rasteriser: slow to start (its
// LLVM alone is tens of megabytes) and no faster to draw than SDL's own software renderer,
// which blits straight into the window's framebuffer. Where the system shows no GPU render
// node, that one is the choice. SDL_RENDER_DRIVER still picks any renderer by name.
bool PreferSoftwareRenderer() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

/// A real window. The logical size letterboxes the portrait field into any window shape and
/// makes SDL report the pointer in logical pixels.
class WindowBackend final : public RenderBackend {
public:
    explicit WindowBackend(const RenderOptions& options)
        : width_(std::max(1, options.width)),
          height_(std::max(1, options.height)),
          events_(width_, height_) {
        // The atlas's pictures are painted while the window and its renderer come up.
        std::future<SdlCanvas::AtlasPixels> painted =
            std::async(std::launch::async, &SdlCanvas::PaintAtlas);
        bool software = PreferSoftwareRenderer();
        // The window's own framebuffer, not a GL texture behind it (SDL_FRAMEBUFFER_ACCELERATION
        // set by the user still wins).
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
        }
        videoStarted_ = true;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width_, height_, flags);
        if (!window_) Fail("cannot open a window");
        // Vsync on an accelerated renderer only: the software one accepts the flag without
        // waiting, and there the app's timer paces the frames.
        if (software) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (!renderer_ && !software) {
            Log::Info(
                Format("Render: no accelerated renderer ({0}), using software", SDL_GetError()));
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) Fail("cannot create a renderer");
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        presentWaits_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(Format("Render: window {0}x{1}, {2} renderer", width_, height_,
                         info.name ? info.name : "unknown"));
        canvas_ = std::make_unique<SdlCanvas>(renderer_, width_, height_, std::move(painted));
        // The background and the path's band are filled once, not every frame.
        canvas_->SetStaticLayerCache(true);
        // Pictures drawn in one colour frame after frame come from copies in that colour.
        canvas_->SetTintCache(true);
        Screen::SetSize(width_, height_);
    }

    ~WindowBackend() override { Release(); }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void DrawWorld(World& world) override {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        canvas_->SetPixelScale(std::min(sx, sy));
        canvas_->DrawWorld(world);
        lastWorld_ = &world;
        presented_ = false;
    }

    void Present() override {
        SDL_RenderPresent(renderer_);
        presented_ = true;
    }

    bool SaveScreenshot(const std::string& path) override {
        // After a present the back buffer is undefined on most GPUs: draw the frame again,
        // while its world is still the live one.
        if (presented_ && lastWorld_ && lastWorld_ == World::CurrentOrNull()) {
            DrawWorld(*lastWorld_);
        }
        // The letterboxed field in output pixels; the buffer covers the whole output so a
        // rounding difference can never overrun it.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        SDL_Rect view{};
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(renderer_, &view);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        int w = std::min(outW, static_cast<int>(static_cast<float>(view.w) * sx));
        int h = std::min(outH, static_cast<int>(static_cast<float>(view.h) * sy));
        if (w <= 0 || h <= 0) return Refuse(path, "empty window");
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outW) * outH * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 outW * 4) != 0) {
            return Refuse(path, SDL_GetError());
        }
        // Rows were written with the output's pitch; pack them to the field's width.
        std::vector<std::uint8_t> packed(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            std::copy_n(&pixels[static_cast<std::size_t>(y) * outW * 4], w * 4,
                        &packed[static_cast<std::size_t>(y) * w * 4]);
        }
        for (std::size_t i = 3; i < packed.size(); i += 4)
            packed[i] = 255;
        if (std::string why; !WritePng(path, w, h, packed.data(), &why)) return Refuse(path, why);
        return true;
    }

    bool PresentWaitsForDisplay() const override { return presentWaits_; }

    bool PumpEvents(Input& input) override {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                canvas_->DropStaticLayer();
            }
            if (!events_.Apply(e, input)) open = false;
        }
        return open;
    }

    RenderStats LastFrameStats() const override { return canvas_->Stats(); }

private:
    [[noreturn]] void Fail(const std::string& what) {
        std::string message = what + ": " + SDL_GetError();
        Release();
        throw std::runtime_error(message);
    }

    static bool Refuse(const std::string& path, const std::string& why) {
        Log::Warning(Format("Render: screenshot {0} not saved: {1}", path, why));
        return false;
    }

    void Release() {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }

    int width_;
    int height_;
    SdlEventTranslator events_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    World* lastWorld_ = nullptr;  // only used while it is the current world
    bool presented_ = false;
    bool presentWaits_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(const RenderOptions& options) {
    return std::make_unique<WindowBackend>(options);
}

}  // namespace engine
