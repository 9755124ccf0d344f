#pragma once

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

/// Draws the developer console (the DebugOverlay's panels) with Dear ImGui over a frame of an
/// SDL renderer. Nothing of ImGui exists until the console is first opened; closed, Draw and
/// ProcessEvent return after one flag test.
class ImGuiOverlay {
public:
    /// `window` is null for an offscreen renderer: the console then has no pointer. The
    /// console lays itself out in the renderer's logical `width` x `height` pixels.
    ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, int width, int height);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    /// Feeds a window event to the console; true when the console took it (a click on the
    /// console does not reach the game).
    bool ProcessEvent(const SDL_Event& e);
    /// Draws the open console over what the renderer holds.
    void Draw();

private:
    void StartImGui();
    void BuildFrame();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    int width_;
    int height_;
    ImGuiContext* context_ = nullptr;
    float pointerX_ = -1;  // logical pixels; SDL reports them so under a logical size
    float pointerY_ = -1;
};

}  // namespace engine
