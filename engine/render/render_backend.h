#pragma once

#include <memory>
#include <string>

namespace engine {

class Input;
class World;

struct RenderOptions {
    int width = 540;  // logical play field, 9:16; the window letterboxes it
    int height = 960;
    std::string title = "Mergeline";
    bool resizable = true;
};

/// What the last DrawWorld did (benchmarks and tests read it).
struct RenderStats {
    int drawCalls = 0;  // geometry submissions: one per run of geometry sharing a texture
    int renderers = 0;  // renderers drawn
    int culled = 0;     // renderers skipped as outside the view
    int vertices = 0;
};

/// Where frames go: an SDL window, an offscreen software surface, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Draws the main camera's view of every active renderer of the world, back to front.
    virtual void DrawWorld(World& world) = 0;
    virtual void Present() = 0;
    /// Writes the last drawn frame as a PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Feeds window events to the input; false once the window was closed.
    virtual bool PumpEvents(Input& input) = 0;
    virtual RenderStats LastFrameStats() const { return {}; }
    /// True when Present() blocks until the display's refresh (vsync an accelerated renderer
    /// kept), so the frames need no timer of their own.
    virtual bool PresentWaitsForDisplay() const { return false; }
};

/// A real window (SDL2, accelerated when possible). Throws std::runtime_error when no
/// window can be opened.
std::unique_ptr<RenderBackend> CreateWindowBackend(const RenderOptions& options);
/// Software rendering to memory, no video device needed (screenshots when headless).
std::unique_ptr<RenderBackend> CreateOffscreenBackend(const RenderOptions& options);
/// Draws nothing; screenshots fail.
std::unique_ptr<RenderBackend> CreateNullBackend(const RenderOptions& options);

}  // namespace engine
