/*
 * Runs the console on an ImGui context of its own, created by the first event or draw that finds
 * the console open. Events update ImGui's input state; drawing then collects the panels, turns
 * them into widgets and renders them through the SDL renderer. The caller's ImGui context is put
 * back after each use. Without a window the SDL2 platform backend is never started, so the frame
 * size and time step are set by hand.
 */
#include "engine/debug/imgui_overlay.h"

#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/debug/debug_overlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>          // Debian's SDL2 platform backend of ImGui
#include <imgui_impl_sdlrenderer.h>  // and its SDL_Renderer backend

namespace engine {

namespace {

constexpr const char* kConsoleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 16.0f;
constexpr float kHeightShare = 0.62f;  // of the screen; the field stays visible below

// ImGui has one current context per process; ours is made current only while we use it.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

bool IsPointerEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERDOWN ||
           e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
    : window_(window), renderer_(renderer), width_(width), height_(height) {}

ImGuiOverlay::~ImGuiOverlay() {
    // Without a context the console was never opened, so neither backend was started.
    if (!context_) return;
    ContextScope scope(context_);
    // Both backends keep their state in the current context, so they shut down before it is
    // destroyed. The SDL renderer must still exist here, because its backend frees the font
    // texture.
    ImGui_ImplSDLRenderer_Shutdown();
    if (window_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiOverlay::StartImGui() {
    // The caller's context is restored at the end, so that the ContextScope opened next by
    // ProcessEvent or Draw records that one as previous and not the console's.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    // With an error code, a failed lookup counts as a missing file and does not throw. ImGui then
    // falls back to its built-in font, which has no Cyrillic letters.
    std::error_code error;
    if (std::filesystem::exists(kConsoleFont, error)) {
        io.Fonts->AddFontFromFileTTF(kConsoleFont, kFontPixels, nullptr,
                                     io.Fonts->GetGlyphRangesCyrillic());
    }
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.88f;
    if (window_) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    ImGui::SetCurrentContext(previous);
}

bool ImGuiOverlay::ProcessEvent(const SDL_Event& e) {
    if (!DebugOverlay::IsOpen() || !window_) return false;
    if (!context_) StartImGui();
    ContextScope scope(context_);
    if (e.type == SDL_MOUSEMOTION) {
        pointerX_ = static_cast<float>(e.motion.x);
        pointerY_ = static_cast<float>(e.motion.y);
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    // ImGui works out WantCaptureMouse in NewFrame, so the answer reflects the last frame drawn.
    // Key events reach ImGui too but are never reported as taken.
    return IsPointerEvent(e) && ImGui::GetIO().WantCaptureMouse;
}

void ImGuiOverlay::Draw() {
    if (!DebugOverlay::IsOpen()) return;
    if (!context_) StartImGui();
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    // A first frame only measures the windows; a still picture (offscreen) draws the second.
    const int frames = ImGui::GetFrameCount() == 0 ? 2 : 1;
    for (int i = 0; i < frames; ++i) {
        ImGui_ImplSDLRenderer_NewFrame();
        if (window_) ImGui_ImplSDL2_NewFrame();
        // The platform backend measures the window; the game draws in logical pixels.
        io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        if (window_) {
            io.MousePos = ImVec2(pointerX_, pointerY_);
        } else {
            // No backend measures time here, and ImGui asserts on a zero step after its first
            // frame.
            io.DeltaTime = 1.0f / 60.0f;
        }
        ImGui::NewFrame();
        BuildFrame();
        ImGui::Render();
    }
    // Only the last pass is rendered, though a first draw has built the frame, and so called the
    // source, twice.
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::BuildFrame() {
    // This local copy outlives any button action below, so onPress may replace or clear the source
    // while the loop is still running.
    const std::vector<DebugPanel> panels = DebugOverlay::Collect();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    // As tall as its content, up to a share of the screen; then it scrolls.
    const float width = static_cast<float>(width_);
    // Equal minimum and maximum widths pin the window to the full width. At a height of 720 it
    // grows to about 446 pixels.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0),
                                        ImVec2(width, static_cast<float>(height_) * kHeightShare));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Console  (F1 or ` closes)", nullptr, flags)) {
        if (panels.empty()) ImGui::TextDisabled("Nothing to show: no scene feeds the console.");
        for (std::size_t p = 0; p < panels.size(); ++p) {
            const DebugPanel& panel = panels[p];
            // ImGui derives widget identity from labels; the pushed index keeps panels with equal
            // titles, and below them buttons with equal labels, apart.
            ImGui::PushID(static_cast<int>(p));
            if (ImGui::CollapsingHeader(panel.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                // Each line goes in as an argument of "%s", so a percent sign in it is plain text.
                for (const std::string& line : panel.lines)
                    ImGui::TextWrapped("%s", line.c_str());
                for (std::size_t b = 0; b < panel.buttons.size(); ++b) {
                    const DebugButton& button = panel.buttons[b];
                    if (b > 0) ImGui::SameLine();
                    ImGui::PushID(static_cast<int>(b));
                    // Calling an empty std::function throws, hence the second test. The action
                    // runs in the middle of building the frame, with the console's context
                    // current.
                    if (ImGui::Button(button.label.c_str()) && button.onPress) {
                        button.onPress();
                    }
                    ImGui::PopID();
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui requires End after Begin even when Begin returned false, as for a collapsed window.
    ImGui::End();
}

}  // namespace engine
