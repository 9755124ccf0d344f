// The browser build has no Dear ImGui: its console draws nothing and takes no event.
#ifdef __EMSCRIPTEN__
#include "engine/debug/imgui_overlay.h"

namespace engine {

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
    : window_(window), renderer_(renderer), width_(width), height_(height) {}

ImGuiOverlay::~ImGuiOverlay() = default;

bool ImGuiOverlay::ProcessEvent(const SDL_Event&) {
    return false;
}

void ImGuiOverlay::Draw() {}

}  // namespace engine
#endif
